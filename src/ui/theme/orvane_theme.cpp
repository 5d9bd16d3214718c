#include "ui/theme/orvane_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QResource>
#include <QStyle>
#include <QWidget>

#include "ui/theme/orvane_style.h"
#include "ui/theme/theme_style_sheet.h"
#include "ui/widgets/combo_box_accessible.h"

namespace mirelo::ui {
namespace {

const QString kFontFamily = QStringLiteral("Roboto");
constexpr const char* kStyleInstalled = "mireloStyleInstalled";
// The theme is drawn on the toolkit's neutral style on every platform.
const QString kBaseStyle = QStringLiteral("fusion");

// The bundled faces join the process's font list once; the system's Roboto, if any, stays as
// the fall-back.
void registerBundledFonts() {
    static const bool registered = [] {
        for (const char* face : {"Roboto-Regular.ttf", "Roboto-Bold.ttf"}) {
            const QString path = QStringLiteral(":/assets/fonts/") + QLatin1String(face);
            // Read in place: from a path the database and then the font engine would each keep
            // a copy of the file.
            const QResource resource(path);
            if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
                QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                    reinterpret_cast<const char*>(resource.data()), resource.size()));
            } else {
                QFontDatabase::addApplicationFont(path);
            }
        }
        return true;
    }();
    Q_UNUSED(registered);
}

QPalette buildPalette() {
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, QRgb rgba) {
        palette.setColor(QPalette::All, role, themeColor(rgba));
    };
    set(QPalette::Window, colors::pageBackground);
    set(QPalette::WindowText, colors::onSurface);
    set(QPalette::Base, colors::surface);
    set(QPalette::AlternateBase, colors::primaryContainer);
    set(QPalette::Text, colors::onSurface);
    set(QPalette::Button, colors::surface);
    set(QPalette::ButtonText, colors::primary);
    set(QPalette::BrightText, colors::onPrimary);
    set(QPalette::Highlight, colors::primary);
    set(QPalette::HighlightedText, colors::onPrimary);
    set(QPalette::ToolTipBase, colors::onSurface);
    set(QPalette::ToolTipText, colors::surface);
    set(QPalette::PlaceholderText, colors::mutedText);
    set(QPalette::Link, colors::primary);
    set(QPalette::Light, colors::surface);
    set(QPalette::Midlight, colors::primaryContainer);
    set(QPalette::Mid, colors::outline);
    set(QPalette::Dark, colors::mutedText);
    set(QPalette::Shadow, colors::onSurface);
    QColor disabledText = themeColor(colors::onSurface);
    disabledText.setAlphaF(0.38F);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    return palette;
}

}  // namespace

TextStyleSpec textStyleSpec(TextStyle style) {
    switch (style) {
        case TextStyle::headlineLarge:
            return {32, 400};
        case TextStyle::headlineMedium:
            return {28, 400};
        case TextStyle::headlineSmall:
            return {24, 400};
        case TextStyle::titleLarge:
            return {22, 400};
        case TextStyle::titleMedium:
            return {16, 500};
        case TextStyle::titleSmall:
            return {14, 500};
        case TextStyle::bodyLarge:
            return {16, 400};
        case TextStyle::bodyMedium:
            return {14, 400};
        case TextStyle::bodySmall:
            return {12, 400};
        case TextStyle::labelLarge:
            return {14, 500};
        case TextStyle::labelMedium:
            return {12, 500};
        case TextStyle::labelSmall:
            return {11, 500};
    }
    return {14, 400};
}

QColor mixColors(const QColor& from, const QColor& to, qreal amount) {
    const auto mix = [amount](float a, float b) {
        return static_cast<float>(a + (b - a) * amount);
    };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

QFont themeFont(TextStyle style, int weight) {
    registerBundledFonts();
    const TextStyleSpec base = textStyleSpec(style);
    QFont font(kFontFamily);
    font.setPixelSize(base.pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight > 0 ? weight : base.weight));
    return font;
}

OrvaneTheme buildOrvaneTheme() {
    registerBundledFonts();
    return OrvaneTheme{
        .palette = buildPalette(),
        .font = themeFont(TextStyle::bodyMedium),
        .styleSheet = generateStyleSheet(),
    };
}

void applyOrvaneTheme(const OrvaneTheme& theme) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr) {
        return;
    }
    // Before any drop-down is asked for its accessible face, which the toolkit then keeps.
    installComboBoxAccessibility();
    // The style goes first: a style sheet wraps whatever style is in place when it is set.
    if (!application->property(kStyleInstalled).toBool()) {
        application->setProperty(kStyleInstalled, true);
        QApplication::setStyle(new OrvaneStyle(kBaseStyle));
    }
    if (QApplication::font() != theme.font) {
        QApplication::setFont(theme.font);
    }
    if (QApplication::palette() != theme.palette) {
        QApplication::setPalette(theme.palette);
    }
    if (application->styleSheet() != theme.styleSheet) {
        application->setStyleSheet(theme.styleSheet);
    }
}

void setStyleRole(QWidget& widget, const char* role) {
    widget.setProperty("role", QString::fromLatin1(role));
    // Plain widgets paint a style-sheet background only when asked to.
    widget.setAttribute(Qt::WA_StyledBackground, true);
    if (widget.testAttribute(Qt::WA_WState_Polished)) {
        // A widget already styled (a dialog's button, say) only sees the new role on a new polish.
        widget.style()->unpolish(&widget);
        widget.style()->polish(&widget);
    }
}

}  // namespace mirelo::ui
