/*
 * Pins the conversions between moments and the texts that are stored or shown: day keys, clock
 * times, timestamps, ages and long dates. Tables pair an input with its expected result, and an
 * invalid date or an empty optional in them means that nothing may be returned. The expected
 * values hold in a local time zone equal to UTC in winter and one hour ahead in summer.
 */
#include <gtest/gtest.h>

#include "app_state_fixture.h"
#include "core/copy_text.h"
#include "core/date_keys.h"

namespace mirelo::core {
namespace {

// Without an explicit zone QDateTime takes the fields as local time, which is what the functions
// under test work in.
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

TEST(ParseDateKey, AcceptsOnlyTenCharacterIsoDatesAndRollsOver) {
    // A day or month out of range carries over: day 30 of a 28-day February is 2 March, month 13
    // is January of the next year and month 0 is December of the year before. The shape is strict,
    // though: " 2025-03-4" has ten characters and is still refused.
    const struct {
        const char* text;
        QDate expected;  // invalid: none
    } cases[] = {
        {"2025-03-04", QDate(2025, 3, 4)},
        {"2025-02-30", QDate(2025, 3, 2)},
        {"2025-13-01", QDate(2026, 1, 1)},
        {"2025-00-10", QDate(2024, 12, 10)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"2025-3-4", QDate()},
        {"2025/03/04", QDate()},
        {"", QDate()},
        {"2025-03-04 ", QDate()},
        {" 2025-03-4", QDate()},
        {"2025-03-04T10:00", QDate()},
        {"yesterday!", QDate()},
        {"\u0662\u0660\u0662\u0665-\u0660\u0663-\u0660\u0664", QDate()},  // non-ASCII digits
    };
    for (const auto& c : cases) {
        const auto parsed = parseDateKey(QString::fromUtf8(c.text));
        if (!c.expected.isValid()) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed) << c.text;
        // The key stands for the first moment of the local day.
        EXPECT_EQ(*parsed, c.expected.startOfDay()) << c.text;
    }
}

TEST(AgeFromDateKey, CountsWholeYearsUpToToday) {
    const QDate today(2025, 3, 4);
    // Someone born on 2013-03-05 is 11 on 2025-03-04: 2025 - 2013 = 12, less one because the
    // birthday is tomorrow. A birth date in the future has no age, not even 0, and 2013-02-29
    // rolls over to 1 March, which gives 12.
    const struct {
        const char* born;
        std::optional<int> age;
    } cases[] = {
        {"2013-03-03", 12}, {"2013-03-04", 12}, {"2013-03-05", 11}, {"2013-04-01", 11},
        {"2025-03-04", 0},  {"2025-03-05", {}}, {"2013-02-29", 12}, {"not a date", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ageFromDateKey(QString::fromLatin1(c.born), today), c.age) << c.born;
    }
}

TEST(DateKey, FormatsLocalDayAndClock) {
    EXPECT_EQ(dateKey(local(2025, 3, 4, 7, 5)), "2025-03-04");
    EXPECT_EQ(dateKey(QDateTime(QDate(2025, 3, 4), QTime(23, 30), Qt::UTC)), "2025-03-04");
    // 23:30 UTC in July is 00:30 local time on the next day, so the key has to come from the local
    // date; in March both dates agree.
    EXPECT_EQ(dateKey(QDateTime(QDate(2025, 7, 4), QTime(23, 30), Qt::UTC)), "2025-07-05");
    EXPECT_EQ(formatClock(local(2025, 3, 4, 7, 5)), "07:05");
    EXPECT_EQ(formatClock(local(2025, 3, 4, 0, 0)), "00:00");
    EXPECT_EQ(formatClock(local(2025, 3, 4, 23, 59)), "23:59");
}

TEST(LocalTimestamp, CarriesMicrosecondsOnlyWhenNotZero) {
    const qint64 base = test::FakeClock::microsAt(2025, 3, 4, 7, 5, 9) + 120'000;
    EXPECT_EQ(localTimestamp(base), "2025-03-04T07:05:09.120");
    // With microseconds left over the fraction grows from three digits to six, zero-padded, so 120
    // ms and 1 µs give .120001.
    EXPECT_EQ(localTimestamp(base + 457), "2025-03-04T07:05:09.120457");
    EXPECT_EQ(localTimestamp(base + 1), "2025-03-04T07:05:09.120001");
    EXPECT_EQ(localTimestamp(test::FakeClock::microsAt(2025, 7, 1, 0, 0)),
              "2025-07-01T00:00:00.000");
    EXPECT_EQ(dayOfTimestamp(localTimestamp(base)), "2025-03-04");
}

TEST(ParseIsoDateTime, ReadsLocalAndZonedTimes) {
    // QDateTime holds milliseconds, so .120457 is expected as 9120 ms after 07:05 and the last 457
    // µs are lost. A text without a zone is local time; one with Z or an offset is converted, so
    // 10:00+02:00 in July is 08:00 UTC and 09:00 local.
    const struct {
        const char* text;
        QDateTime expected;  // invalid: none
    } cases[] = {
        {"2025-03-04T07:05:09.120457", local(2025, 3, 4, 7, 5).addMSecs(9120)},
        {"2025-03-04", local(2025, 3, 4)},
        {"2025-03-30T03:00:00.000", local(2025, 3, 30, 3, 0)},
        // On the day the clocks go forward, a later local time keeps its clock reading.
        {"2025-03-30T07:05:09.120457", local(2025, 3, 30, 7, 5).addMSecs(9120)},
        {"2025-01-10T10:00:00Z", local(2025, 1, 10, 10, 0)},
        {"2025-07-01T10:00:00Z", local(2025, 7, 1, 11, 0)},
        {"2025-07-01T10:00:00+02:00", local(2025, 7, 1, 9, 0)},
        {"2025-03-04 23:59", local(2025, 3, 4, 23, 59)},
        {"4 March 2025", QDateTime()},
        {"not a date", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& c : cases) {
        const auto parsed = parseIsoDateTime(QString::fromLatin1(c.text));
        if (!c.expected.isValid()) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(FormatFullDate, WritesTheLongDateOfEachLanguage) {
    const QDateTime moment(QDate(2025, 3, 4), QTime(21, 30));
    // The names hold accented letters such as those in "terça-feira", so the expected text is read
    // as UTF-8 below, not as Latin-1.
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
