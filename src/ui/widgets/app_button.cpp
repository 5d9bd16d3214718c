/*
 * Gives push buttons their shared style, size and focus behaviour, chosen by kind. makeButton
 * creates a button and styles it; styleButton does the same for one that already exists. Icons are
 * set separately, so setButtonIcon needs the kind again to pick a matching colour.
 */
#include "ui/widgets/app_button.h"

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

constexpr int kButtonIconSize = 18;

const char* roleOf(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::filled:
            return "filled";
        case ButtonKind::outlined:
            return "outlined";
        case ButtonKind::text:
            return "text";
        case ButtonKind::danger:
            return "danger";
    }
    // Reached only when the value is none of the listed kinds.
    return "outlined";
}

}  // namespace

void styleButton(QPushButton& button, ButtonKind kind) {
    setStyleRole(button, roleOf(kind));
    button.setMinimumSize(metrics::minButtonSize, metrics::minButtonSize);
    button.setCursor(Qt::PointingHandCursor);
    // Reached by Tab, not taken by a click: the focus ring then shows only for the keyboard.
    button.setFocusPolicy(Qt::TabFocus);
    // Keeps a dialog from making the button its default, to be pressed by Enter, just because it
    // has focus.
    button.setAutoDefault(false);
    button.setIconSize(QSize(kButtonIconSize, kButtonIconSize));
}

QPushButton* makeButton(ButtonKind kind, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    styleButton(*button, kind);
    return button;
}

// Filled and danger buttons share one content colour, and the other kinds take the primary colour.
// CheckInForm uses this too, for its save icon.
QRgb buttonContentColor(ButtonKind kind) {
    return kind == ButtonKind::filled || kind == ButtonKind::danger ? colors::onPrimary
                                                                    : colors::primary;
}

void setButtonIcon(QPushButton& button, ButtonKind kind, const AppAssets& assets,
                   const QString& iconName) {
    button.setIcon(assets.icon(iconName, buttonContentColor(kind)));
}

}  // namespace mirelo::ui
