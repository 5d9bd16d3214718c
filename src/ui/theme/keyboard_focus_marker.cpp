#include "ui/theme/keyboard_focus_marker.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QStyle>
#include <QWidget>

namespace mirelo::ui {
namespace {

void mark(QWidget& widget, bool keyboard) {
    if (widget.property(KeyboardFocusMarker::kProperty).toBool() == keyboard) {
        return;
    }
    widget.setProperty(KeyboardFocusMarker::kProperty, keyboard);
    // Style sheet rules that test a property are only re-read on a new polish.
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
    widget.update();
}

}  // namespace

KeyboardFocusMarker::KeyboardFocusMarker(QObject* owner) : QObject(owner) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyboardFocusMarker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) {
        return false;
    }
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool keyboard = event->type() == QEvent::FocusIn &&
                          (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                           reason == Qt::ShortcutFocusReason);
    mark(*widget, keyboard);
    return false;
}

}  // namespace mirelo::ui
