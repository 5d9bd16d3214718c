#pragma once

#include <QAccessibleWidget>

namespace mirelo::ui {

// The accessible face of a control that opens a list or a menu: the popup is its one child, so
// assistive technology finds it where the control is, the control says whether it is open, and
// the press and show-menu actions open and close it.
class PopupHolderAccessible : public QAccessibleWidget {
  public:
    PopupHolderAccessible(QWidget* control, QAccessible::Role role);

    QAccessible::State state() const override;
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

  protected:
    virtual QWidget* popup() const = 0;
    virtual void togglePopup() = 0;
};

}  // namespace mirelo::ui
