#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

namespace mirelo::ui {

// Every colour of the app: a calm green with warm orange accents on white over a light page.
namespace colors {
inline constexpr QRgb primary = 0xff416333;
inline constexpr QRgb onPrimary = 0xffffffff;
inline constexpr QRgb primaryContainer = 0xffedf3e9;
inline constexpr QRgb onPrimaryContainer = 0xff2d4824;
inline constexpr QRgb secondary = 0xffeb7933;
inline constexpr QRgb onSecondary = 0xffffffff;
inline constexpr QRgb secondaryContainer = 0xffffefe5;
inline constexpr QRgb onSecondaryContainer = 0xff9b481d;
inline constexpr QRgb tertiary = 0xffffb989;
inline constexpr QRgb onTertiary = 0xff1f2a1b;
inline constexpr QRgb tertiaryContainer = 0xfffff5ee;
inline constexpr QRgb onTertiaryContainer = 0xff1f2a1b;
inline constexpr QRgb error = 0xffb42318;
inline constexpr QRgb surface = 0xffffffff;
inline constexpr QRgb onSurface = 0xff1f2a1b;
// Not set by hand: the neutral-variant tone the green seed generates for secondary content.
inline constexpr QRgb onSurfaceVariant = 0xff44483f;
inline constexpr QRgb outline = 0xffdce5d7;
inline constexpr QRgb outlineVariant = 0xffdce5d7;
inline constexpr QRgb pageBackground = 0xfff7f9f5;
inline constexpr QRgb mutedText = 0xff66745e;
inline constexpr QRgb snackBackground = 0xff2d4824;
inline constexpr QRgb noticeBorder = 0xffffb989;
// The label of a choice tile that is not selected.
inline constexpr QRgb tileLabel = 0xff172033;
inline constexpr QRgb scrim = 0x52000000;  // black at 32 %
// At least 3:1 against the page and a card, so a scroll bar can be found.
inline constexpr QRgb scrollHandle = 0xff7d8a76;
// The keyboard focus mark: at least 3:1 against white, the page and the light green bands.
inline constexpr QRgb focusMark = primary;
// The sleep chart's blue-grey, beside the green of energy and the orange of stress.
inline constexpr QRgb chartSleep = 0xff54749a;
}  // namespace colors

// Sizes in logical pixels.
namespace metrics {
inline constexpr int cornerRadius = 8;
inline constexpr int borderWidth = 1;
inline constexpr int focusedBorderWidth = 2;
inline constexpr int minButtonSize = 48;
inline constexpr int pagePadding = 20;
inline constexpr int partSpacing = 16;
inline constexpr int cardPadding = 20;
inline constexpr int pageMaxWidth = 960;
inline constexpr int narrowContentMaxWidth = 680;
inline constexpr int infoPillMinWidth = 180;
inline constexpr int infoRowIconSize = 22;
inline constexpr int iconSize = 24;
inline constexpr int appBarHeight = 64;
inline constexpr int logoWidth = 124;
inline constexpr int logoHeight = 44;
inline constexpr int navigationBarHeight = 80;
inline constexpr int navigationIndicatorWidth = 64;
inline constexpr int navigationIndicatorHeight = 32;
inline constexpr int dialogRadius = 28;
inline constexpr int dialogPadding = 24;
inline constexpr int dialogMinWidth = 280;
inline constexpr int dialogPreferredWidth = 440;
inline constexpr int dialogMaxWidth = 560;
inline constexpr int sheetMaxWidth = 640;
inline constexpr int tileSpacing = 10;
inline constexpr int depthIndent = 18;
inline constexpr int snackRadius = 4;
inline constexpr int snackMargin = 16;
inline constexpr int snackMaxWidth = 640;
inline constexpr int snackDurationMs = 4000;
inline constexpr int focusMarkWidth = 2;
// The gap between a control's edge and its focus mark.
inline constexpr int focusMarkOffset = 2;
}  // namespace metrics

// The type scale; sizes in logical pixels.
enum class TextStyle {
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};

struct TextStyleSpec {
    int pixelSize;
    int weight;
};

TextStyleSpec textStyleSpec(TextStyle style);

inline QColor themeColor(QRgb rgba) {
    return QColor::fromRgba(rgba);
}

// `from` moved towards `to` by `amount` (0 to 1), alpha included: state layers and selections.
QColor mixColors(const QColor& from, const QColor& to, qreal amount);

// Roboto at one step of the type scale; `weight` 0 keeps the style's own weight.
QFont themeFont(TextStyle style, int weight = 0);

// What the root applies to the app: palette, base font and the generated style sheet.
struct OrvaneTheme {
    QPalette palette;
    QFont font;
    QString styleSheet;
};

OrvaneTheme buildOrvaneTheme();
// Makes the theme the whole application's: menus, dialogs, tool tips and pop-ups are windows of
// their own and inherit nothing from the root. Cheap when nothing changed.
void applyOrvaneTheme(const OrvaneTheme& theme);

// Marks a widget for one of the style sheet's roles (see theme_style_sheet.cpp).
void setStyleRole(QWidget& widget, const char* role);

}  // namespace mirelo::ui
