#include "ui/theme/theme_style_sheet.h"

#include <QStringList>

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

QString css(QRgb rgba) {
    const QColor color = themeColor(rgba);
    if (color.alpha() == 255) {
        return color.name(QColor::HexRgb);
    }
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// A state layer: `overlay` at `opacity` laid over `base`, as pressed and hovered controls show.
QString layered(QRgb base, QRgb overlay, double opacity) {
    const QColor under = themeColor(base);
    const QColor over = themeColor(overlay);
    const auto mix = [opacity](int a, int b) { return qRound(a + (b - a) * opacity); };
    return QColor(mix(under.red(), over.red()), mix(under.green(), over.green()),
                  mix(under.blue(), over.blue()))
        .name(QColor::HexRgb);
}

QString px(int value) {
    return QString::number(value) + QStringLiteral("px");
}

struct LabelRole {
    const char* role;
    TextStyle style;
    int weight;  // 0: the style's own
    QRgb color;
};

// Every text role of the app, in one table.
constexpr LabelRole kLabelRoles[] = {
    {"kicker", TextStyle::labelSmall, 800, colors::onSecondaryContainer},
    {"sectionTitle", TextStyle::titleLarge, 800, colors::onSurface},
    {"infoPillLabel", TextStyle::bodySmall, 0, colors::mutedText},
    {"infoPillValue", TextStyle::bodyMedium, 800, colors::onSurface},
    {"infoRowTitle", TextStyle::titleSmall, 800, colors::onSurface},
    {"infoRowBody", TextStyle::bodyMedium, 0, colors::onSurface},
    {"footer", TextStyle::bodySmall, 600, colors::mutedText},
    {"choiceLabel", TextStyle::titleMedium, 0, colors::onSurface},
    {"fieldLabel", TextStyle::labelLarge, 0, colors::onSurfaceVariant},
    {"body", TextStyle::bodyMedium, 0, colors::onSurface},
    {"mutedBody", TextStyle::bodyMedium, 0, colors::mutedText},
    {"brandTitle", TextStyle::titleSmall, 900, colors::primary},
    {"logoFallback", TextStyle::titleLarge, 900, colors::primary},
    {"loadingText", TextStyle::titleMedium, 600, colors::onSurface},
    {"headline", TextStyle::headlineSmall, 900, colors::onSurface},
    {"sheetHeadline", TextStyle::headlineSmall, 800, colors::onSurface},
    {"feelingName", TextStyle::titleLarge, 800, colors::onSurface},
    {"dialogTitle", TextStyle::headlineSmall, 0, colors::onSurface},
    {"dialogBody", TextStyle::bodyMedium, 0, colors::onSurfaceVariant},
    {"snackText", TextStyle::bodyMedium, 0, colors::surface},
    {"welcomeEyebrow", TextStyle::labelLarge, 800, colors::onSecondaryContainer},
    {"welcomeHeadline", TextStyle::headlineMedium, 800, colors::onPrimaryContainer},
    {"welcomeDescription", TextStyle::bodyLarge, 0, colors::mutedText},
    {"featureTitle", TextStyle::titleMedium, 800, colors::onSurface},
    {"featureBody", TextStyle::bodyMedium, 0, colors::mutedText},
    {"tileTitle", TextStyle::bodyLarge, 500, colors::onSurface},
    {"tileValue", TextStyle::bodyMedium, 0, colors::onSurfaceVariant},
    {"dateHeadline", TextStyle::headlineSmall, 0, colors::onSurface},
    {"timeSeparator", TextStyle::headlineLarge, 0, colors::onSurface},
};

QString labelRules() {
    QString rules;
    for (const LabelRole& label : kLabelRoles) {
        const TextStyleSpec base = textStyleSpec(label.style);
        rules +=
            QStringLiteral("QLabel[role=\"%1\"] { font-size: %2; font-weight: %3; color: %4; }\n")
                .arg(QLatin1String(label.role), px(base.pixelSize))
                .arg(label.weight > 0 ? label.weight : base.weight)
                .arg(css(label.color));
    }
    return rules;
}

QString surfaceRules() {
    const QString radius = px(metrics::cornerRadius);
    return QStringLiteral(
               "QWidget[role=\"page\"] { background: %1; border: none; }\n"
               "QScrollArea[role=\"page\"] { background: %1; border: none; }\n"
               "QWidget[role=\"pageContent\"] { background: transparent; }\n"
               "QFrame[role=\"card\"] { background: %2; border: 1px solid %3; border-radius: %4; "
               "}\n"
               "QFrame[role=\"infoPill\"] { background: %5; border: 1px solid %3;"
               " border-radius: %4; }\n"
               "QFrame[role=\"noticeBox\"] { background: %6; border: 1px solid %7;"
               " border-radius: %4; }\n"
               "QFrame[role=\"welcomeHeader\"] { background: %5; border: none; }\n"
               "QFrame[role=\"featureIcon\"] { background: %8; border: none; border-radius: 12px; "
               "}\n"
               "QFrame[role=\"appBar\"] { background: %2; border: none; }\n"
               "QFrame[role=\"divider\"] { background: %3; border: none; min-height: 1px;"
               " max-height: 1px; }\n"
               "QFrame[role=\"snack\"] { background: %9; border: none; border-radius: %10; }\n")
        .arg(css(colors::pageBackground), css(colors::surface), css(colors::outline), radius,
             css(colors::primaryContainer), css(colors::secondaryContainer),
             css(colors::noticeBorder), css(colors::tertiaryContainer),
             css(colors::snackBackground))
        .arg(px(metrics::snackRadius));
}

QString overlayRules() {
    const QString radius = px(metrics::dialogRadius);
    return QStringLiteral(
               "QFrame[role=\"dialogPanel\"] { background: %1; border: none; border-radius: %2; }\n"
               "QFrame[role=\"sheetPanel\"] { background: %1; border: none;"
               " border-top-left-radius: %2; border-top-right-radius: %2; }\n"
               "QWidget[role=\"sheetScroll\"] { background: transparent; border: none; }\n")
        .arg(css(colors::surface), radius);
}

QString buttonRules() {
    const QString radius = px(metrics::cornerRadius);
    QColor disabledFill = themeColor(colors::onSurface);
    disabledFill.setAlphaF(0.12F);
    QColor disabledText = themeColor(colors::onSurface);
    disabledText.setAlphaF(0.38F);
    const QString fill = css(disabledFill.rgba());
    const QString muted = css(disabledText.rgba());
    return QStringLiteral(
               "QPushButton { font-size: 14px; font-weight: 700; border-radius: %1;"
               " padding: 0px 24px; color: %2; background: transparent;"
               " border: 1px solid %2; }\n"
               "QPushButton:hover { background: %3; }\n"
               "QPushButton:pressed { background: %4; }\n"
               "QPushButton[keyboardFocus=\"true\"] { border: 2px solid %2; padding: 0px 23px; }\n"
               "QPushButton:disabled { color: %5; border-color: %6; }\n"
               "QPushButton[role=\"filled\"] { background: %2; color: %7; border: none; }\n"
               "QPushButton[role=\"filled\"]:hover { background: %8; }\n"
               "QPushButton[role=\"filled\"]:pressed { background: %9; }\n"
               "QPushButton[role=\"filled\"][keyboardFocus=\"true\"] { border: 2px solid %10;"
               " padding: 0px 22px; }\n"
               "QPushButton[role=\"filled\"]:disabled { background: %6; color: %5; }\n"
               "QPushButton[role=\"text\"] { border: none; padding: 0px 12px; }\n"
               "QPushButton[role=\"text\"][keyboardFocus=\"true\"] { background: %4; }\n")
        .arg(radius, css(colors::primary), layered(colors::surface, colors::primary, 0.08),
             layered(colors::surface, colors::primary, 0.12), muted, fill, css(colors::onPrimary),
             layered(colors::primary, colors::onPrimary, 0.08),
             layered(colors::primary, colors::onPrimary, 0.12))
        .arg(css(colors::onPrimaryContainer));
}

QString fieldRules() {
    const QString fields =
        QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QComboBox");
    const QString focused = QStringLiteral(
        "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QAbstractSpinBox:focus,"
        " QComboBox:focus");
    return QStringLiteral(
               "%1 { background: %3; color: %4; border: 1px solid %5; border-radius: %6;"
               " padding: 11px 15px; font-size: 16px; selection-background-color: %7;"
               " selection-color: %4; }\n"
               "%2 { border: 2px solid %8; padding: 10px 14px; }\n"
               "QComboBox::drop-down { border: none; width: 32px; }\n"
               "QComboBox::down-arrow { image: "
               "url(:/assets/icons/outlined/keyboard_arrow_down.svg);"
               " width: 24px; height: 24px; }\n")
        .arg(fields, focused, css(colors::surface), css(colors::onSurface), css(colors::outline),
             px(metrics::cornerRadius), css(colors::primaryContainer), css(colors::primary));
}

QString chromeRules() {
    return QStringLiteral(
               "QMenu { background: %1; border: 1px solid %2; padding: 8px 0px; }\n"
               "QMenu::item { padding: 10px 32px 10px 16px; color: %3; font-size: 14px; }\n"
               "QMenu::item:selected { background: %4; }\n"
               "QToolTip { background: %5; color: %1; border: none; padding: 4px 8px;"
               " font-size: 12px; }\n"
               "QToolButton[role=\"iconButton\"] { border: none; border-radius: 20px; padding: 8px;"
               " background: transparent; }\n"
               "QToolButton[role=\"iconButton\"]:hover { background: %6; }\n"
               "QToolButton[role=\"iconButton\"][keyboardFocus=\"true\"] { background: %7; }\n"
               "QToolButton[role=\"iconButton\"]::menu-indicator { image: none; width: 0px; }\n"
               "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }\n"
               "QScrollBar::handle:vertical { background: %2; border-radius: 3px;"
               " min-height: 32px; }\n"
               "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }\n"
               "QScrollBar::handle:horizontal { background: %2; border-radius: 3px;"
               " min-width: 32px; }\n"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }\n"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n"
               "QProgressBar { background: %4; border: none; border-radius: 2px; }\n"
               "QProgressBar::chunk { background: %8; border-radius: 2px; }\n")
        .arg(css(colors::surface), css(colors::outline), css(colors::onSurface),
             css(colors::primaryContainer), css(colors::onPrimaryContainer),
             layered(colors::surface, colors::onSurface, 0.08),
             layered(colors::surface, colors::onSurface, 0.12), css(colors::primary));
}

// The time picker's two large digit fields and the date picker's month calendar.
QString pickerRules() {
    const QString radius = px(metrics::cornerRadius);
    QColor disabledText = themeColor(colors::onSurface);
    disabledText.setAlphaF(0.38F);
    return QStringLiteral(
               "QSpinBox[role=\"timeDigits\"] { font-size: %1; min-width: 96px; min-height: 72px;"
               " padding: 0px 8px; background: %2; color: %3; border: 1px solid %2;"
               " border-radius: %4; }\n"
               "QSpinBox[role=\"timeDigits\"]:focus { border: 2px solid %5; padding: 0px 7px; }\n"
               "QCalendarWidget[role=\"datePicker\"] QWidget#qt_calendar_navigationbar {"
               " background: %6; }\n"
               "QCalendarWidget[role=\"datePicker\"] QToolButton { color: %7; font-size: 14px;"
               " font-weight: 700; background: transparent; border: none; border-radius: %4;"
               " padding: 6px 10px; }\n"
               "QCalendarWidget[role=\"datePicker\"] QToolButton:hover { background: %8; }\n"
               "QCalendarWidget[role=\"datePicker\"] QToolButton::menu-indicator { image: none;"
               " width: 0px; }\n"
               "QCalendarWidget[role=\"datePicker\"] QToolButton#qt_calendar_prevmonth {"
               " qproperty-icon: url(:/assets/icons/outlined/chevron_left.svg); }\n"
               "QCalendarWidget[role=\"datePicker\"] QToolButton#qt_calendar_nextmonth {"
               " qproperty-icon: url(:/assets/icons/outlined/chevron_right.svg); }\n"
               "QCalendarWidget[role=\"datePicker\"] QSpinBox { font-size: 14px; padding: 2px 6px;"
               " }\n"
               "QCalendarWidget[role=\"datePicker\"] QAbstractItemView { font-size: 14px;"
               " color: %7; background: %6; border: none; outline: 0;"
               " selection-background-color: %5; selection-color: %9; }\n"
               "QCalendarWidget[role=\"datePicker\"] QAbstractItemView:disabled { color: %10; }\n")
        .arg(px(textStyleSpec(TextStyle::headlineLarge).pixelSize), css(colors::primaryContainer),
             css(colors::onPrimaryContainer), radius, css(colors::primary), css(colors::surface),
             css(colors::onSurface), layered(colors::surface, colors::onSurface, 0.08),
             css(colors::onPrimary))
        .arg(css(disabledText.rgba()));
}

}  // namespace

QString generateStyleSheet() {
    return QStringList{surfaceRules(), overlayRules(), labelRules(), buttonRules(),
                       fieldRules(),   chromeRules(),  pickerRules()}
        .join(QString());
}

}  // namespace mirelo::ui
