/*
 * Filters the events of the whole application and acts on two kinds for controls that turn with
 * the wheel. Polish, sent before a widget is first shown, is used to adjust its focus policy. A
 * wheel event over an unfocused control is swallowed and a copy is sent to the nearest enclosing
 * scroll area.
 */
#include "ui/theme/wheel_focus_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace mirelo::ui {

WheelFocusGuard::WheelFocusGuard(QObject* owner) : QObject(owner) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool WheelFocusGuard::turnsWithWheel(const QWidget& widget) {
    // A scroll bar scrolls: the wheel over it is the scrolling itself.
    return qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
           (qobject_cast<const QAbstractSlider*>(&widget) != nullptr &&
            qobject_cast<const QScrollBar*>(&widget) == nullptr);
}

bool WheelFocusGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Polish) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !turnsWithWheel(*widget)) {
        return false;
    }
    if (type == QEvent::Polish) {
        // The wheel would otherwise focus the control first and then turn it.
        if (widget->focusPolicy() == Qt::WheelFocus) {
            // StrongFocus still takes focus by Tab and click. Other policies, such as NoFocus,
            // stay as they were set.
            widget->setFocusPolicy(Qt::StrongFocus);
        }
        return false;
    }
    if (widget->hasFocus()) {
        return false;
    }
    // The control never sees it: the page it stands on scrolls instead.
    for (QWidget* at = widget->parentWidget(); at != nullptr; at = at->parentWidget()) {
        if (auto* page = qobject_cast<QAbstractScrollArea*>(at)) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            QWidget* viewport = page->viewport();
            // The copy needs a position relative to the viewport, as the original's is relative to
            // the control.
            QWheelEvent passed(viewport->mapFromGlobal(wheel->globalPosition()),
                               wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                               wheel->buttons(), wheel->modifiers(), wheel->phase(),
                               wheel->inverted(), wheel->source());
            QCoreApplication::sendEvent(viewport, &passed);
            break;
        }
    }
    // Also reached when no scroll area encloses the control: the wheel then does nothing.
    return true;
}

}  // namespace mirelo::ui
