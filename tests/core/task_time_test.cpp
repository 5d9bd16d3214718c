/*
 * Checks how taskTime() turns a task's text into a moment on a given local day, including
 * unreadable parts, overflow and both clock changes.
 */
#include <gtest/gtest.h>

#include "core/date_keys.h"

namespace mirelo::core {
namespace {

struct TaskTimeCase {
    const char* time;
    QDate expectedDate;
    QTime expectedTime;
};

// 30 March 2025 is the spring-forward day in the test time zone (Europe/Lisbon).
TEST(TaskTime, ReadsHoursAndMinutesOnTheGivenLocalDay) {
    // Only the date of this value counts; 15:40 appears in none of the results.
    const QDateTime day(QDate(2025, 3, 30), QTime(15, 40));
    // Minutes past 59 carry over: 08:75 becomes 09:15, and 23:90 becomes 00:30 on the 31st. A
    // negative hour reaches back into the 29th.
    const TaskTimeCase cases[] = {
        {"07:00", QDate(2025, 3, 30), QTime(7, 0)},
        {"7", QDate(2025, 3, 30), QTime(7, 0)},
        {"x:30", QDate(2025, 3, 30), QTime(0, 30)},
        {"08:75", QDate(2025, 3, 30), QTime(9, 15)},
        {"23:90", QDate(2025, 3, 31), QTime(0, 30)},
        {"", QDate(2025, 3, 30), QTime(0, 0)},
        {"-1:00", QDate(2025, 3, 29), QTime(23, 0)},
        {"10:05:59", QDate(2025, 3, 30), QTime(10, 5)},
        // The hour the clock skipped moves on by the gap.
        {"01:30", QDate(2025, 3, 30), QTime(2, 30)},
    };
    for (const TaskTimeCase& c : cases) {
        const QDateTime moment = taskTime(QString::fromLatin1(c.time), day);
        EXPECT_TRUE(moment.isValid()) << c.time;
        EXPECT_EQ(moment.date(), c.expectedDate) << c.time;
        EXPECT_EQ(moment.time(), c.expectedTime) << c.time;
    }
}

TEST(TaskTime, KeepsTheClockTimeWhenTheClocksGoBack) {
    // An hour repeats early on this day, so adding three elapsed hours to midnight would show
    // 02:00 instead of 03:00.
    const QDateTime moment =
        taskTime(QStringLiteral("03:00"), QDateTime(QDate(2025, 10, 26), QTime(12, 0)));
    EXPECT_EQ(moment, QDateTime(QDate(2025, 10, 26), QTime(3, 0)));
}

}  // namespace
}  // namespace mirelo::core
