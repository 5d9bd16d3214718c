/*
 * Finds the app's texts for a locale and maps language codes to the supported locales. Lookups go
 * by language alone, so the territory of a locale has no influence on its texts. Portuguese is the
 * fallback both for missing texts and for unknown codes.
 */
#include "core/app_localizations.h"

#include <algorithm>

#include "core/text_catalogue.h"

namespace mirelo::core {

namespace {

const QString kFallbackLanguage = QStringLiteral("pt");

// QLocale has already replaced deprecated language codes by their current ones.
QString languageCodeOf(const QLocale& locale) {
    return QLocale::languageToCode(locale.language(), QLocale::ISO639Part1);
}

}  // namespace

AppLocalizations::AppLocalizations(const QLocale& locale) : locale_(locale) {}

QString AppLocalizations::text(const QString& key) const {
    const TextCatalogue& catalogue = TextCatalogue::welcomeCatalogue();
    const QString* text = catalogue.find(languageCodeOf(locale_), key);
    if (text == nullptr) {
        text = catalogue.find(kFallbackLanguage, key);
    }
    // A key that neither language has is returned itself, so the caller gets a string to show in
    // any case.
    return text != nullptr ? *text : key;
}

QLocale AppLocalizations::localeForCode(const QString& code) {
    if (code == QLatin1String("en")) {
        return QLocale(QLocale::English, QLocale::AnyTerritory);
    }
    if (code == QLatin1String("es")) {
        return QLocale(QLocale::Spanish, QLocale::AnyTerritory);
    }
    if (code == QLatin1String("fr")) {
        return QLocale(QLocale::French, QLocale::AnyTerritory);
    }
    // The comparisons are exact, so "EN" or "en_US" ends up here just as "pt" does.
    return QLocale(QLocale::Portuguese, QLocale::Portugal);
}

QList<QLocale> AppLocalizations::supportedLocales() {
    // A language added here needs a branch in localeForCode too, or its code would yield
    // Portuguese.
    return {QLocale(QLocale::Portuguese, QLocale::Portugal),
            QLocale(QLocale::English, QLocale::AnyTerritory),
            QLocale(QLocale::Spanish, QLocale::AnyTerritory),
            QLocale(QLocale::French, QLocale::AnyTerritory)};
}

bool AppLocalizations::isSupported(const QLocale& locale) {
    const QList<QLocale> supported = supportedLocales();
    return std::any_of(supported.cbegin(), supported.cend(), [&](const QLocale& candidate) {
        // Brazilian Portuguese counts as supported although the list names Portugal.
        return candidate.language() == locale.language();
    });
}

}  // namespace mirelo::core
