/*
 * Maps the app's language codes to Qt locales and looks up welcome texts, with Portuguese as the
 * fallback for both.
 */
#include "ui/app_locale.h"

#include "core/text_catalogue.h"

namespace mirelo::ui {

QLocale appLocaleFor(const QString& languageCode) {
    // Codes are compared exactly, so "en-US" or an empty code ends up as European Portuguese.
    if (languageCode == QLatin1String("en")) {
        return QLocale(QLocale::English);
    }
    if (languageCode == QLatin1String("es")) {
        return QLocale(QLocale::Spanish);
    }
    if (languageCode == QLatin1String("fr")) {
        return QLocale(QLocale::French);
    }
    return QLocale(QLocale::Portuguese, QLocale::Portugal);
}

QString welcomeText(const QLocale& locale, const QString& key) {
    const core::TextCatalogue& catalogue = core::TextCatalogue::welcomeCatalogue();
    const QString language = QLocale::languageToCode(locale.language());
    // A key missing in Spanish is tried in Portuguese, and failing that the key itself is shown.
    if (const QString* text = catalogue.find(language, key)) {
        return *text;
    }
    if (const QString* text = catalogue.find(QStringLiteral("pt"), key)) {
        return *text;
    }
    return key;
}

}  // namespace mirelo::ui
