/*
 * Builds the app's style sheet as one string from two sources: a table that gives each QLabel role
 * its size, weight and colour, and hand-written rule blocks in which `@name` stands for a theme
 * value. The label rules are written first with their values already in place. Each block is then
 * appended once its names have been swapped for entries of the token map. Role selectors match the
 * dynamic property `role`, so a widget gets such a look only while that property holds exactly the
 * string used here.
 */
#include "ui/theme/theme_style_sheet.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QtDebug>

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

// Opaque colours become `#rrggbb`. That form leaves alpha out, so a colour with any transparency
// has to take the other branch or it would come out solid.
QString css(const QColor& color) {
    if (color.alpha() == 255) {
        return color.name(QColor::HexRgb);
    }
    // alpha() counts from 0 to 255 like the other three channels, so the fourth number is not a
    // fraction: an opacity of 0.38 is written as about 97.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// A state layer: `overlay` at `opacity` laid over `base`, as pressed and hovered controls show.
QColor layered(QRgb base, QRgb overlay, double opacity) {
    return mixColors(themeColor(base), themeColor(overlay), opacity);
}

// Unlike layered(), this mixes nothing: red, green and blue stay as they are and whatever lies
// behind the control shows through. The given alpha replaces the one the theme colour came with
// and is not multiplied by it.
QColor withAlpha(QRgb rgba, double alpha) {
    QColor color = themeColor(rgba);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// The unit is part of the value, so a rule writes `@radius` and nothing after it. `@radiuspx`
// would be looked up as a token called `radiuspx`.
QString px(int value) {
    return QString::number(value) + QStringLiteral("px");
}

// The names the rules below use: `@name` stands for the value. The colours all come from the
// theme's one table (or are state layers computed from it).
QHash<QString, QString> tokens() {
    // A name must start with a letter and hold only ASCII letters and digits, since
    // resolveTokens() stops reading at the first other character: `@my_red` would be looked up as
    // `my`. Names must also be unique across this table and the inserts below, because a second
    // insert() under the same key replaces the first value without a warning.
    const std::pair<const char*, QRgb> named[] = {
        {"primary", colors::primary},
        {"onPrimary", colors::onPrimary},
        {"primaryContainer", colors::primaryContainer},
        {"onPrimaryContainer", colors::onPrimaryContainer},
        {"secondary", colors::secondary},
        {"onSecondary", colors::onSecondary},
        {"secondaryContainer", colors::secondaryContainer},
        {"onSecondaryContainer", colors::onSecondaryContainer},
        {"tertiary", colors::tertiary},
        {"tertiaryContainer", colors::tertiaryContainer},
        {"error", colors::error},
        {"surface", colors::surface},
        {"onSurface", colors::onSurface},
        {"onSurfaceVariant", colors::onSurfaceVariant},
        {"outline", colors::outline},
        {"pageBackground", colors::pageBackground},
        {"mutedText", colors::mutedText},
        {"snackBackground", colors::snackBackground},
        {"noticeBorder", colors::noticeBorder},
        {"scrollHandle", colors::scrollHandle},
        {"focusMark", colors::focusMark},
    };
    QHash<QString, QString> values;
    for (const auto& [name, rgba] : named) {
        values.insert(QString::fromLatin1(name), css(themeColor(rgba)));
    }
    // The snack's action button lies on the snack, so its hover colour is mixed from
    // snackBackground and not from surface.
    values.insert(QStringLiteral("snackActionHover"),
                  css(layered(colors::snackBackground, colors::surface, 0.12)));
    // From here on hover uses 0.08 and pressed 0.12, so pressing shows as a further step in the
    // same direction. Outlined and text buttons have a transparent background at rest, so their
    // mix starts from surface and they turn opaque while hovered or pressed.
    values.insert(QStringLiteral("primaryHover"),
                  css(layered(colors::surface, colors::primary, 0.08)));
    values.insert(QStringLiteral("primaryPressed"),
                  css(layered(colors::surface, colors::primary, 0.12)));
    // Filled buttons turn the pair round: the fill is the base and the text colour tints it. The
    // danger pair does the same on the error colour, again with onPrimary, which is the danger
    // button's text colour too.
    values.insert(QStringLiteral("filledHover"),
                  css(layered(colors::primary, colors::onPrimary, 0.08)));
    values.insert(QStringLiteral("filledPressed"),
                  css(layered(colors::primary, colors::onPrimary, 0.12)));
    values.insert(QStringLiteral("dangerHover"),
                  css(layered(colors::error, colors::onPrimary, 0.08)));
    values.insert(QStringLiteral("dangerPressed"),
                  css(layered(colors::error, colors::onPrimary, 0.12)));
    values.insert(QStringLiteral("neutralHover"),
                  css(layered(colors::surface, colors::onSurface, 0.08)));
    values.insert(QStringLiteral("neutralPressed"),
                  css(layered(colors::surface, colors::onSurface, 0.12)));
    // Disabled colours stay translucent, so the same two tokens serve fills, borders and text on
    // different backgrounds. Text takes 0.38 against the fill's 0.12, which keeps a label stronger
    // than the fill it stands on.
    values.insert(QStringLiteral("disabledFill"), css(withAlpha(colors::onSurface, 0.12)));
    values.insert(QStringLiteral("disabledText"), css(withAlpha(colors::onSurface, 0.38)));
    values.insert(QStringLiteral("scrim"), css(themeColor(colors::scrim)));
    values.insert(QStringLiteral("radius"), px(metrics::cornerRadius));
    values.insert(QStringLiteral("dialogRadius"), px(metrics::dialogRadius));
    values.insert(QStringLiteral("snackRadius"), px(metrics::snackRadius));
    values.insert(QStringLiteral("focusWidth"), px(metrics::focusMarkWidth));
    // The time picker's digit fields are spin boxes, which the QLabel table cannot reach. This
    // token gives them the headlineLarge size, the same style the `timeSeparator` label uses, so
    // the two stay in step.
    values.insert(QStringLiteral("headlineLargeSize"),
                  px(textStyleSpec(TextStyle::headlineLarge).pixelSize));
    return values;
}

// Replaces every `@name` by its token; an unknown name is a mistake in the rules below.
QString resolveTokens(const QString& rules) {
    // Both statics are built on the first call and reused for each block after it. The values are
    // thereby fixed for the run: generating the sheet again does not read the theme again for the
    // tokens.
    static const QHash<QString, QString> values = tokens();
    // The name runs up to the first character that is not a letter or digit. `@primaryHover` is
    // therefore one token and never `@primary` followed by `Hover`, which replacing the names one
    // after another could produce.
    static const QRegularExpression token(QStringLiteral("@([A-Za-z][A-Za-z0-9]*)"));
    QString resolved;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(rules)) {
        // Copies the text between the previous token and this one. For `width: @radius;` the match
        // runs from 7 to 14: the first seven characters are copied, the value follows, `from`
        // becomes 14, and the return below adds the `;`. Positions refer to `rules` and not to the
        // growing result, so an inserted value is not searched for tokens itself.
        resolved += rules.mid(from, match.capturedStart() - from);
        const auto value = values.constFind(match.captured(1));
        if (value == values.constEnd()) {
            // The token goes out as it was written, so the rest of the sheet is still built and
            // the wrong name shows both in the log and in the text.
            qWarning("Unknown style token @%s", qPrintable(match.captured(1)));
            resolved += match.captured(0);
        } else {
            resolved += *value;
        }
        from = match.capturedEnd();
    }
    return resolved + rules.mid(from);
}

// One row becomes one QLabel rule. `role` has to equal the whole string in the label's `role`
// property; a label with a role that is not in the table gets no rule from here.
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
    {"noticeContactText", TextStyle::bodyMedium, 700, colors::onSurface},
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
    {"statValue", TextStyle::headlineMedium, 800, colors::onSurface},
    {"statLabel", TextStyle::bodyMedium, 0, colors::mutedText},
    {"progressTitle", TextStyle::titleSmall, 700, colors::onSurface},
    {"progressCount", TextStyle::titleSmall, 700, colors::mutedText},
    {"taskTitle", TextStyle::bodyLarge, 700, colors::onSurface},
    {"taskMeta", TextStyle::bodySmall, 0, colors::mutedText},
    {"pageHeading", TextStyle::headlineSmall, 800, colors::onPrimaryContainer},
    {"cardTitle", TextStyle::titleMedium, 800, colors::onSurface},
    {"summaryLabel", TextStyle::bodyMedium, 800, colors::onPrimaryContainer},
    {"chartLegend", TextStyle::bodySmall, 0, colors::mutedText},
    {"historyDate", TextStyle::bodyMedium, 800, colors::onSurface},
};

QString labelRules() {
    QString rules;
    for (const LabelRole& label : kLabelRoles) {
        // The style supplies the size in each case and the weight only where the row has 0:
        // `kicker` is written with 800, `infoPillLabel` with the weight of bodySmall.
        const TextStyleSpec base = textStyleSpec(label.style);
        // The two-argument arg() fills %1 and %2 together. Each later arg() takes the lowest
        // marker left, so the weight has to come before the colour.
        rules +=
            QStringLiteral("QLabel[role=\"%1\"] { font-size: %2; font-weight: %3; color: %4; }\n")
                .arg(QLatin1String(label.role), px(base.pixelSize))
                .arg(label.weight > 0 ? label.weight : base.weight)
                .arg(css(themeColor(label.color)));
    }
    return rules;
}

// The rules, one block per family of controls. A new widget of the kit adds its block here,
// written with the tokens above.
constexpr const char* kRuleBlocks[] = {
    // Surfaces
    R"css(
QWidget[role="page"] { background: @pageBackground; border: none; }
QScrollArea[role="page"] { background: @pageBackground; border: none; }
QWidget[role="pageContent"] { background: transparent; }
QFrame[role="card"] { background: @surface; border: 1px solid @outline; border-radius: @radius; }
QFrame[role="infoPill"] { background: @primaryContainer; border: 1px solid @outline; border-radius: @radius; }
QFrame[role="noticeBox"] { background: @secondaryContainer; border: 1px solid @noticeBorder; border-radius: @radius; }
QFrame[role="noticeContact"] { background: @surface; border: 1px solid @noticeBorder; border-radius: 16px; }
QFrame[role="welcomeHeader"] { background: @primaryContainer; border: none; }
QFrame[role="featureIcon"] { background: @tertiaryContainer; border: none; border-radius: 12px; }
QFrame[role="appBar"] { background: @surface; border: none; }
QFrame[role="divider"] { background: @outline; border: none; min-height: 1px; max-height: 1px; }
QFrame[role="snack"] { background: @snackBackground; border: none; border-radius: @snackRadius; }
)css",
    // Dialogs and sheets
    R"css(
QFrame[role="dialogPanel"] { background: @surface; border: none; border-radius: @dialogRadius; }
QFrame[role="sheetPanel"] { background: @surface; border: none; border-top-left-radius: @dialogRadius; border-top-right-radius: @dialogRadius; }
QWidget[role="sheetScroll"] { background: transparent; border: none; }
)css",
    // Buttons: the keyboard focus mark is the ring around them, not a change of their own look.
    R"css(
QPushButton { font-size: 14px; font-weight: 700; border-radius: @radius; padding: 0px 24px; color: @primary; background: transparent; border: 1px solid @primary; outline: none; }
QPushButton:hover { background: @primaryHover; }
QPushButton:pressed { background: @primaryPressed; }
QPushButton:disabled { color: @disabledText; border-color: @disabledFill; }
QPushButton[role="filled"] { background: @primary; color: @onPrimary; border: none; }
QPushButton[role="filled"]:hover { background: @filledHover; }
QPushButton[role="filled"]:pressed { background: @filledPressed; }
QPushButton[role="filled"]:disabled { background: @disabledFill; color: @disabledText; }
QPushButton[role="text"] { border: none; padding: 0px 12px; }
QPushButton[role="snackAction"] { border: none; padding: 0px 12px; min-height: 36px; color: @tertiary; background: transparent; }
QPushButton[role="snackAction"]:hover { background: @snackActionHover; }
QFileDialog QPushButton, QPrintDialog QPushButton, QPrintPropertiesDialog QPushButton, QPageSetupDialog QPushButton, QMessageBox QPushButton, QInputDialog QPushButton { min-height: 38px; padding: 0px 20px; }
QFileDialog QPushButton:default, QPrintDialog QPushButton:default, QPrintPropertiesDialog QPushButton:default, QPageSetupDialog QPushButton:default, QMessageBox QPushButton:default, QInputDialog QPushButton:default { background: @primary; color: @onPrimary; border: none; }
QToolButton[role="iconButton"] { border: none; border-radius: 24px; padding: 8px; background: transparent; outline: none; }
QToolButton[role="iconButton"]:hover { background: @neutralHover; }
QToolButton[role="iconButton"]:pressed { background: @neutralPressed; }
QToolButton[role="iconButton"]::menu-indicator { image: none; width: 0px; }
)css",
    // Text fields
    R"css(
QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QComboBox { background: @surface; color: @onSurface; border: 1px solid @outline; border-radius: @radius; padding: 11px 15px; font-size: 16px; selection-background-color: @primaryContainer; selection-color: @onSurface; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus { border: 2px solid @primary; padding: 10px 14px; }
QComboBox::drop-down { border: none; width: 32px; }
QComboBox::down-arrow { image: url(:/assets/icons/outlined/keyboard_arrow_down.svg); width: 24px; height: 24px; }
)css",
    // Menus and tool tips: windows of their own. The highlighted entry is ringed so that a
    // keyboard user sees it on white.
    R"css(
QMenu { background: @surface; border: 1px solid @outline; padding: 8px 0px; }
QMenu::item { padding: 10px 32px 10px 16px; color: @onSurface; font-size: 14px; border: @focusWidth solid transparent; }
QMenu::item:selected { background: @primaryContainer; color: @onPrimaryContainer; border: @focusWidth solid @focusMark; }
QMenu::item:disabled { color: @disabledText; }
QToolTip { background: @onPrimaryContainer; color: @surface; border: none; padding: 4px 8px; font-size: 12px; }
)css",
    // Scroll bars: the handle stands out from the page and from a card.
    R"css(
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: @scrollHandle; border-radius: 3px; min-height: 32px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:horizontal { background: @scrollHandle; border-radius: 3px; min-width: 32px; }
QScrollBar::handle:hover { background: @mutedText; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
)css",
    // Progress
    R"css(
QProgressBar { background: @primaryContainer; border: none; border-radius: 2px; }
QProgressBar::chunk { background: @primary; border-radius: 2px; }
)css",
    // The time picker's two large digit fields and the date picker's month calendar.
    R"css(
QSpinBox[role="timeDigits"] { font-size: @headlineLargeSize; min-width: 96px; min-height: 72px; padding: 0px 8px; background: @primaryContainer; color: @onPrimaryContainer; border: 1px solid @primaryContainer; border-radius: @radius; }
QSpinBox[role="timeDigits"]:focus { border: 2px solid @primary; padding: 0px 7px; }
QCalendarWidget[role="datePicker"] QWidget#qt_calendar_navigationbar { background: @surface; }
QCalendarWidget[role="datePicker"] QToolButton { color: @onSurface; font-size: 14px; font-weight: 700; background: transparent; border: none; border-radius: @radius; padding: 6px 10px; }
QCalendarWidget[role="datePicker"] QToolButton:hover { background: @neutralHover; }
QCalendarWidget[role="datePicker"] QToolButton::menu-indicator { image: none; width: 0px; }
QCalendarWidget[role="datePicker"] QToolButton#qt_calendar_prevmonth { qproperty-icon: url(:/assets/icons/outlined/chevron_left.svg); }
QCalendarWidget[role="datePicker"] QToolButton#qt_calendar_nextmonth { qproperty-icon: url(:/assets/icons/outlined/chevron_right.svg); }
QCalendarWidget[role="datePicker"] QSpinBox { font-size: 14px; padding: 2px 6px; }
QCalendarWidget[role="datePicker"] QAbstractItemView { font-size: 14px; color: @onSurface; background: @surface; border: none; outline: 0; selection-background-color: @primary; selection-color: @onPrimary; }
QCalendarWidget[role="datePicker"] QAbstractItemView:disabled { color: @disabledText; }
)css",
    // The red filled button: the filled look in the error colour.
    R"css(
QPushButton[role="danger"] { background: @error; color: @onPrimary; border: none; }
QPushButton[role="danger"]:hover { background: @dangerHover; }
QPushButton[role="danger"]:pressed { background: @dangerPressed; }
QPushButton[role="danger"]:disabled { background: @disabledFill; color: @disabledText; }
)css",
    // The check box's square; AppCheckBox draws the tick on it. A ticked task's title is struck
    // through and quieter.
    R"css(
QCheckBox[role="checkBox"] { spacing: 12px; padding: 11px; font-size: 14px; color: @onSurface; border-radius: 20px; background: transparent; outline: none; }
QCheckBox[role="checkBox"]:hover { background: @primaryHover; }
QCheckBox[role="checkBox"]::indicator { width: 14px; height: 14px; border: 2px solid @mutedText; border-radius: 2px; background: @surface; }
QCheckBox[role="checkBox"]::indicator:checked { background: @primary; border-color: @primary; }
QCheckBox[role="checkBox"]::indicator:disabled { border-color: @disabledText; }
QCheckBox[role="checkBox"]::indicator:checked:disabled { background: @disabledText; border-color: transparent; }
QLabel[role="taskTitle"][ticked="true"] { text-decoration: line-through; color: @mutedText; }
)css",
    // Progress
    R"css(
QFrame[role="summaryCard"] { background: @primaryContainer; border: 1px solid @outline; border-radius: @radius; }
QLabel[role="valueChip"] { background: @primaryContainer; color: @onPrimaryContainer; font-size: 12px; font-weight: 600; border-radius: 12px; padding: 4px 10px; }
)css",
};

}  // namespace

QString generateStyleSheet() {
    // Order matters: between selectors of equal specificity the later rule wins, and an attribute
    // counts as much as a pseudo-state. `QPushButton[role="filled"]` stands after
    // `QPushButton:disabled` and so beats its colour, which is why the filled and danger roles
    // spell out their own disabled rules. The ticked `taskTitle` rule wins over the label rule by
    // its second attribute.
    QString sheet = labelRules();
    // Some numbers in the blocks must change together. A focused text field has a 2px border with
    // 10px 14px padding in place of 1px with 11px 15px: 12 above and 16 at the side either way, so
    // the text does not shift. Menu items carry a transparent border as wide as the selected one
    // for the same reason. The check box's square is 14 plus twice 2, so 18; with 11 of padding on
    // both sides that makes 40, and the radius of 20 is half of it.
    for (const char* block : kRuleBlocks) {
        sheet += resolveTokens(QString::fromUtf8(block));
    }
    return sheet;
}

}  // namespace mirelo::ui
