/*
 * Keeps a ring widget around a followed control. follow() picks the parent that hosts the ring and
 * filters the events of the widgets in between; their moves, resizes and visibility changes lead
 * to place(), and a change of parent starts follow() again. Painting uses the same rectangle as
 * placing, in the ring's own coordinates.
 */
#include "ui/theme/focus_ring.h"

#include <QEvent>
#include <QPainter>

#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

// The ring reaches past the control by gap plus stroke: 2 + 2 = 4 pixels on each side.
constexpr int kOutset = metrics::focusMarkOffset + metrics::focusMarkWidth;

}  // namespace

FocusRing::FocusRing() {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

namespace {

// Whether `widget` is the content of a scrolling page: the ring goes no higher.
bool isScrolledContent(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    return parent != nullptr && parent->objectName() == QLatin1String("qt_scrollarea_viewport");
}

// The nearest parent of `target` that holds the whole ring.
QWidget* hostFor(QWidget& target) {
    // Climbs until the ring fits, but stops at a window or scrolled content even if it does not
    // fit there; place() then clips it.
    QWidget* host = target.parentWidget();
    while (host != nullptr && !host->isWindow() && !isScrolledContent(*host) &&
           host->parentWidget() != nullptr) {
        const QRect ring = QRect(target.mapTo(host, QPoint(0, 0)), target.size())
                               .adjusted(-kOutset, -kOutset, kOutset, kOutset);
        if (host->rect().contains(ring)) {
            break;
        }
        host = host->parentWidget();
    }
    return host;
}

}  // namespace

void FocusRing::follow(QWidget* target) {
    // Must come before path_ is cleared, or the old widgets would keep this filter.
    watchPath(false);
    if (target_ != nullptr) {
        disconnect(target_, &QObject::destroyed, this, nullptr);
    }
    target_ = target;
    path_.clear();
    if (target == nullptr || target->parentWidget() == nullptr) {
        hide();
        return;
    }
    QWidget* host = hostFor(*target);
    if (parentWidget() != host) {
        // The host now owns the ring and deletes it along with itself. Reparenting also hides the
        // ring; place() shows it again.
        setParent(host);
    }
    // Holds the control and its parents below the host. For a button in a row hosted by a card,
    // that is the button and the row; the card's own moves carry the ring along as its child.
    for (QWidget* at = target; at != nullptr && at != host; at = at->parentWidget()) {
        path_.append(at);
    }
    watchPath(true);
    connect(target, &QObject::destroyed, this, &QWidget::hide);
    place();
}

void FocusRing::watchPath(bool watch) {
    for (const QPointer<QWidget>& at : std::as_const(path_)) {
        if (at == nullptr) {
            continue;
        }
        if (watch) {
            at->installEventFilter(this);
        } else {
            at->removeEventFilter(this);
        }
    }
}

// In the parent's coordinates. Needs a live target that is a descendant of the ring's parent.
QRect FocusRing::ringRect() const {
    return QRect(target_->mapTo(parentWidget(), QPoint(0, 0)), target_->size())
        .adjusted(-kOutset, -kOutset, kOutset, kOutset);
}

void FocusRing::place() {
    if (target_ == nullptr || !target_->isVisible() || parentWidget() == nullptr) {
        hide();
        return;
    }
    setGeometry(ringRect().intersected(parentWidget()->rect()));
    show();
    raise();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (target_ != nullptr && path_.contains(qobject_cast<QWidget*>(watched))) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                place();
                break;
            case QEvent::ParentChange:
                // Both the host and the watched path may be out of date after a reparenting, so
                // they are rebuilt.
                follow(target_);
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (target_ == nullptr || parentWidget() == nullptr) {
        return;
    }
    QPainter painter(this);
    // Draws the full ring even when the widget was clipped to its parent. For a control at x = 2
    // the ring starts at -2 but the widget at 0, so the left side is cut off and not squeezed
    // inwards. The radius grows by the outset to stay concentric: 8 + 4 = 12.
    paintFocusMark(painter, ringRect().translated(-pos()), focusMarkRadius(*target_) + kOutset);
}

}  // namespace mirelo::ui
