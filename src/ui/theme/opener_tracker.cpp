/*
 * Records the last used control through an application-wide event filter, from mouse presses and
 * from focus changes, and answers openerIn() from that record. The events are only observed and go
 * on to their receivers.
 */
#include "ui/theme/opener_tracker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace mirelo::ui {
namespace {

// The control a press on `widget` uses: the widget itself or the nearest parent Tab reaches.
QWidget* controlAt(QWidget* widget) {
    for (QWidget* at = widget; at != nullptr && !at->isWindow(); at = at->parentWidget()) {
        // A bit test, so StrongFocus passes and ClickFocus alone does not. A disabled control is
        // skipped in favour of a parent that qualifies.
        if ((at->focusPolicy() & Qt::TabFocus) != 0 && at->isEnabled()) {
            return at;
        }
    }
    return nullptr;
}

}  // namespace

OpenerTracker::OpenerTracker(QObject* owner) : QObject(owner) {
    // openerIn() finds trackers by this name among the window's descendants, so the owner must
    // belong to that window's object tree.
    setObjectName(QStringLiteral("openerTracker"));
    QCoreApplication::instance()->installEventFilter(this);
}

QWidget* OpenerTracker::openerIn(QWidget* window) {
    if (window == nullptr) {
        return nullptr;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != window) {
        // The window remembers its own focus child even while the focus is elsewhere; this can
        // still be null.
        focus = window->focusWidget();
    }
    for (auto* tracker : window->findChildren<OpenerTracker*>(QStringLiteral("openerTracker"))) {
        QWidget* used = tracker->lastUsed();
        // The filter sees all windows, so the last used control may lie in another one or be
        // hidden by now; then the focus widget is returned.
        if (used != nullptr && used->window() == window && used->isVisible()) {
            return used;
        }
    }
    return focus;
}

bool OpenerTracker::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::FocusIn) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) {
        return false;
    }
    if (type == QEvent::FocusIn) {
        if (widget == QApplication::focusWidget() && !widget->isWindow()) {
            lastUsed_ = widget;
        }
        return false;
    }
    // A press on empty space finds no control and leaves the earlier record in place.
    if (QWidget* control = controlAt(widget)) {
        lastUsed_ = control;
    }
    return false;
}

}  // namespace mirelo::ui
