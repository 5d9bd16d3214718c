/*
 * Presents a control and its popup as a parent with one child, leaving it to subclasses to supply
 * the popup and toggle it.
 */
#include "ui/widgets/popup_holder_accessible.h"

#include <QWidget>

namespace mirelo::ui {

PopupHolderAccessible::PopupHolderAccessible(QWidget* control, QAccessible::Role role)
    : QAccessibleWidget(control, role) {}

QAccessible::State PopupHolderAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    state.expandable = true;
    // Read from the popup at each query, so no open flag can go stale. popup() must return a
    // widget by then.
    state.expanded = popup()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

QAccessibleInterface* PopupHolderAccessible::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(popup()) : nullptr;
}

int PopupHolderAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Compares the underlying objects, so it does not matter which interface instance the caller
    // holds.
    return child != nullptr && child->object() == popup() ? 0 : -1;
}

QStringList PopupHolderAccessible::actionNames() const {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void PopupHolderAccessible::doAction(const QString& action) {
    if (action == showMenuAction() || action == pressAction()) {
        togglePopup();
        return;
    }
    QAccessibleWidget::doAction(action);
}

}  // namespace mirelo::ui
