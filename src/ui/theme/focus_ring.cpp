#include "ui/theme/focus_ring.h"

#include <QEvent>
#include <QPainter>

#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

constexpr int kOutset = metrics::focusMarkOffset + metrics::focusMarkWidth;

}  // namespace

FocusRing::FocusRing() {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::follow(QWidget* target) {
    if (target_ != nullptr) {
        target_->removeEventFilter(this);
        disconnect(target_, &QObject::destroyed, this, nullptr);
    }
    target_ = target;
    if (target == nullptr || target->parentWidget() == nullptr) {
        hide();
        return;
    }
    // A sibling of the control, so a scrolling page or a clipping parent clips it the same way.
    if (parentWidget() != target->parentWidget()) {
        setParent(target->parentWidget());
    }
    target->installEventFilter(this);
    connect(target, &QObject::destroyed, this, &QWidget::hide);
    place();
}

void FocusRing::place() {
    if (target_ == nullptr || !target_->isVisible()) {
        hide();
        return;
    }
    const QRect around = target_->geometry().adjusted(-kOutset, -kOutset, kOutset, kOutset);
    setGeometry(around.intersected(parentWidget()->rect()));
    show();
    raise();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
                if (target_->parentWidget() != parentWidget()) {
                    follow(target_);
                } else {
                    place();
                }
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (target_ == nullptr) {
        return;
    }
    QPainter painter(this);
    const QRect around =
        target_->geometry().adjusted(-kOutset, -kOutset, kOutset, kOutset).translated(-pos());
    paintFocusMark(painter, around, focusMarkRadius(*target_) + kOutset);
}

}  // namespace mirelo::ui
