#include <gtest/gtest.h>

#include "core/copy_text.h"
#include "core/date_keys.h"

namespace mirelo::core {
namespace {

TEST(ParseDateKey, AcceptsOnlyTenCharacterIsoDatesAndRollsOver) {
    EXPECT_FALSE(parseDateKey(QStringLiteral("2025-3-4")));
    EXPECT_FALSE(parseDateKey(QStringLiteral("2025/03/04")));
    EXPECT_FALSE(parseDateKey(QString()));
    const auto rolled = parseDateKey(QStringLiteral("2025-02-30"));
    ASSERT_TRUE(rolled);
    EXPECT_EQ(rolled->date(), QDate(2025, 3, 2));
    EXPECT_EQ(rolled->time(), QTime(0, 0));
}

TEST(DateKey, FormatsLocalDayAndClock) {
    const QDateTime moment(QDate(2025, 3, 4), QTime(7, 5, 9));
    EXPECT_EQ(dateKey(moment), QStringLiteral("2025-03-04"));
    EXPECT_EQ(formatClock(moment), QStringLiteral("07:05"));
}

TEST(LocalTimestamp, CarriesMicrosecondsOnlyWhenNotZero) {
    const qint64 base =
        QDateTime(QDate(2025, 3, 4), QTime(7, 5, 9, 120)).toMSecsSinceEpoch() * 1000;
    EXPECT_EQ(localTimestamp(base), QStringLiteral("2025-03-04T07:05:09.120"));
    EXPECT_EQ(localTimestamp(base + 457), QStringLiteral("2025-03-04T07:05:09.120457"));
}

TEST(FormatFullDate, WritesTheLongDateOfEachLanguage) {
    const QDateTime moment(QDate(2025, 3, 4), QTime(21, 30));
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "mardi 4 mars 2025"},
        {"pt", "terça-feira, 4 de março de 2025"},
        {"es", "martes, 4 de marzo de 2025"},
        {"en", "Tuesday, March 4, 2025"},
    };
    for (const auto& [language, expected] : cases) {
        EXPECT_EQ(formatFullDate(moment, CopyText(QString::fromLatin1(language))),
                  QString::fromUtf8(expected))
            << language;
    }
}

}  // namespace
}  // namespace mirelo::core
