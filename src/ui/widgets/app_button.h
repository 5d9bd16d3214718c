#pragma once

#include <QPushButton>
#include <QRgb>

namespace mirelo::ui {

class AppAssets;

// `danger`: filled in the error red, for the one action that calls for help.
enum class ButtonKind { filled, outlined, text, danger };

// A push button in one of the theme's looks, at least 48 × 48.
QPushButton* makeButton(ButtonKind kind, const QString& text, QWidget* parent = nullptr);
void styleButton(QPushButton& button, ButtonKind kind);
// Gives the button a leading icon in the colour of its text.
void setButtonIcon(QPushButton& button, ButtonKind kind, const AppAssets& assets,
                   const QString& iconName);
QRgb buttonContentColor(ButtonKind kind);

}  // namespace mirelo::ui
