#include "ui/widgets/menu_button.h"

#include <QKeyEvent>
#include <QMenu>

#include "ui/theme/button_key_activation.h"
#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/popup_holder_accessible.h"

namespace mirelo::ui {
namespace {

// A button that opens a menu, with the menu as its child: assistive technology finds the open
// menu where the button is, as it finds a menu bar's menus.
class MenuButtonAccessible final : public PopupHolderAccessible {
  public:
    explicit MenuButtonAccessible(MenuButton* button)
        : PopupHolderAccessible(button, QAccessible::ButtonMenu) {}

  protected:
    QWidget* popup() const override { return button()->entries(); }
    // The menu runs its own loop: never inside the caller's request.
    void togglePopup() override { openMenuFromKeyboard(*button()); }

  private:
    MenuButton* button() const { return static_cast<MenuButton*>(widget()); }
};

QAccessibleInterface* menuButtonAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("mirelo::ui::MenuButton")) {
        return new MenuButtonAccessible(static_cast<MenuButton*>(object));
    }
    return nullptr;
}

}  // namespace

MenuButton::MenuButton(const QIcon& icon, QWidget* parent)
    : QToolButton(parent), menu_(new QMenu(this)) {
    static const bool accessible = [] {
        QAccessible::installFactory(menuButtonAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setStyleRole(*this, "iconButton");
    setIcon(icon);
    setIconSize(QSize(metrics::iconSize, metrics::iconSize));
    setFixedSize(metrics::minButtonSize, metrics::minButtonSize);
    setPopupMode(QToolButton::InstantPopup);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMenu(menu_);
    setFocusMarkRadius(*this, metrics::minButtonSize / 2);
}

void MenuButton::setTooltipText(const QString& text) {
    setToolTip(text);
    setAccessibleName(text);
}

void MenuButton::keyPressEvent(QKeyEvent* event) {
    // Down opens the list, as on any drop-down, instead of moving the focus away. Enter is the
    // application's own (ButtonKeyActivation).
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        openMenuFromKeyboard(*this);
        event->accept();
        return;
    }
    QToolButton::keyPressEvent(event);
}

}  // namespace mirelo::ui
