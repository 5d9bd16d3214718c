#include "ui/widgets/menu_button.h"

#include <QKeyEvent>
#include <QMenu>

#include "ui/theme/button_key_activation.h"
#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

MenuButton::MenuButton(const QIcon& icon, QWidget* parent)
    : QToolButton(parent), menu_(new QMenu(this)) {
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
