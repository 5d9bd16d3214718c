/*
 * Pins how the main catalogue finds a text by language and key and fills its {name} style
 * placeholders. The lookup falls back to English and then to the key, while parameters are applied
 * one after another to the text as it stands so far.
 */
#include <gtest/gtest.h>

#include "core/copy_text.h"

namespace mirelo::core {
namespace {

TEST(CopyText, ReplacesPlaceholdersAndLeavesUnfilledOnesInPlace) {
    const CopyText portuguese(QStringLiteral("pt"));
    EXPECT_EQ(portuguese.t(QStringLiteral("welcomeBack"), {{QStringLiteral("name"), "Ana"}}),
              QStringLiteral("Olá, Ana."));
    EXPECT_EQ(portuguese.t(QStringLiteral("welcomeBack")), QStringLiteral("Olá, {name}."));
    // A parameter without a matching placeholder is ignored, and the unfilled one stays visible.
    EXPECT_EQ(portuguese.t(QStringLiteral("welcomeBack"), {{QStringLiteral("date"), "x"}}),
              QStringLiteral("Olá, {name}."));
    EXPECT_EQ(CopyText(QStringLiteral("en"))
                  .t(QStringLiteral("monthlySummary"), {{QStringLiteral("day"), 5}}),
              QStringLiteral("Day 5 each month"));
}

TEST(CopyText, AppliesParametersInOrderOnTheRunningText) {
    const CopyText english(QStringLiteral("en"));
    // "On {date}" first becomes "On {day}", and the next parameter then fills that in as "On 7".
    EXPECT_EQ(english.t(QStringLiteral("onDate"),
                        {{QStringLiteral("date"), "{day}"}, {QStringLiteral("day"), 7}}),
              QStringLiteral("On 7"));
    // In this order {day} is looked for before it exists, so the value put in for {date} stays as
    // literal text.
    EXPECT_EQ(english.t(QStringLiteral("onDate"),
                        {{QStringLiteral("day"), 7}, {QStringLiteral("date"), "{day}"}}),
              QStringLiteral("On {day}"));
}

TEST(CopyText, FallsBackToEnglishThenToTheKey) {
    for (const char* language : {"pt", "en", "es", "fr", "de", ""}) {
        EXPECT_EQ(CopyText(QString::fromLatin1(language)).t(QStringLiteral("noSuchKey")),
                  QStringLiteral("noSuchKey"));
    }
    // An unknown language gets English here, whereas AppLocalizations falls back to Portuguese.
    EXPECT_EQ(CopyText(QStringLiteral("de")).t(QStringLiteral("navToday")),
              QStringLiteral("Today"));
    EXPECT_EQ(CopyText(QStringLiteral("pt")).t(QStringLiteral("navToday")), QStringLiteral("Hoje"));
}

}  // namespace
}  // namespace mirelo::core
