/*
 * Pins the texts of the welcome screen and the choice of locale behind them. A text is looked up
 * in the locale's language, then in Portuguese, and failing both the key itself comes back, so a
 * lookup yields something to show. Stored codes and the list of supported locales lead to the same
 * four languages, with Portuguese of Portugal as the default.
 */
#include <gtest/gtest.h>

#include "core/app_localizations.h"

namespace mirelo::core {
namespace {

TEST(AppLocalizations, LooksUpTheLocaleLanguageThenPortugueseThenTheKey) {
    EXPECT_EQ(AppLocalizations(QLocale(QLocale::English, QLocale::UnitedStates))
                  .text(QStringLiteral("start")),
              QStringLiteral("Get started"));
    // Only the language chooses the text: Brazil gets the same Portuguese words as Portugal.
    EXPECT_EQ(AppLocalizations(QLocale(QLocale::Portuguese, QLocale::Brazil))
                  .text(QStringLiteral("start")),
              QStringLiteral("Começar"));
    EXPECT_EQ(AppLocalizations(QLocale(QLocale::French)).text(QStringLiteral("understood")),
              QStringLiteral("J’ai compris"));
    // German has no texts of its own, so the second step of the lookup, Portuguese, answers
    // instead of English.
    EXPECT_EQ(AppLocalizations(QLocale(QLocale::German)).text(QStringLiteral("start")),
              QStringLiteral("Começar"));
    EXPECT_EQ(AppLocalizations(QLocale(QLocale::Spanish)).text(QStringLiteral("noSuchKey")),
              QStringLiteral("noSuchKey"));
    // The welcome screen never reads the main catalogue's keys.
    EXPECT_EQ(AppLocalizations(QLocale(QLocale::English)).text(QStringLiteral("navToday")),
              QStringLiteral("navToday"));
}

TEST(AppLocalizations, MapsStoredCodesToLocales) {
    const QLocale portugal(QLocale::Portuguese, QLocale::Portugal);
    // Codes match exactly: "pt_BR" and even "EN" in capitals count as unknown and give Portuguese
    // of Portugal, just like the empty code.
    for (const char* code : {"pt", "", "de", "pt_BR", "EN"}) {
        const QLocale locale = AppLocalizations::localeForCode(QString::fromLatin1(code));
        EXPECT_EQ(locale.language(), QLocale::Portuguese) << code;
        EXPECT_EQ(locale.territory(), QLocale::Portugal) << code;
    }
    EXPECT_EQ(AppLocalizations::localeForCode(QStringLiteral("en")).language(), QLocale::English);
    EXPECT_EQ(AppLocalizations::localeForCode(QStringLiteral("es")).language(), QLocale::Spanish);
    EXPECT_EQ(AppLocalizations::localeForCode(QStringLiteral("fr")).language(), QLocale::French);
}

TEST(AppLocalizations, SupportsFourLanguagesWhateverTheCountry) {
    QStringList supported;
    for (const QLocale& locale : AppLocalizations::supportedLocales()) {
        supported.append(locale.name());
    }
    // The order is part of the check, since the default locale has to come first.
    EXPECT_EQ(supported, QStringList({"pt_PT", "en_US", "es_ES", "fr_FR"}));
    EXPECT_EQ(AppLocalizations::supportedLocales().constFirst().territory(), QLocale::Portugal);

    EXPECT_TRUE(AppLocalizations::isSupported(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    EXPECT_TRUE(AppLocalizations::isSupported(QLocale(QLocale::English, QLocale::UnitedStates)));
    // fr_CA is not in the list, which holds fr_FR, so support has to be decided by language and
    // not by comparing whole locales.
    EXPECT_TRUE(AppLocalizations::isSupported(QLocale(QStringLiteral("fr_CA"))));
    EXPECT_FALSE(AppLocalizations::isSupported(QLocale(QLocale::German)));
    EXPECT_FALSE(AppLocalizations::isSupported(QLocale::c()));
}

}  // namespace
}  // namespace mirelo::core
