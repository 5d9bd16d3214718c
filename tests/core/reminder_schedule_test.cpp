/*
 * Checks which task reminders are announced and when. A ReminderSchedule is built from the tasks,
 * the day their ticks belong to and the lead in minutes; a ReminderTracker is then asked at each
 * wake what has become due. The tracker carries state from one take to the next, so the order of
 * the wakes matters, and startAt, where used, comes before the first take. Instants are
 * milliseconds since the epoch made from local wall times, so the results rest on the time zone in
 * force, clock changes included.
 */
#include <gtest/gtest.h>

#include "core/reminder_schedule.h"
#include "core/reminder_tracker.h"
#include "support/scoped_time_zone.h"

namespace mirelo::core {
namespace {

// Reads the wall time in the zone in force at the call, so the same arguments give another instant
// after a zone change.
qint64 at(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toMSecsSinceEpoch();
}

// Tuesday 4 March 2025, in the test time zone (Europe/Lisbon).
qint64 tuesday(int hour, int minute) {
    return at(2025, 3, 4, hour, minute);
}

// The id doubles as the custom name. Without further arguments the task is daily and not ticked.
TaskItem task(const char* id, const char* time, const char* scheduleType = "daily",
              const char* recurrence = "", bool ticked = false) {
    return {.id = QString::fromLatin1(id),
            .time = QString::fromLatin1(time),
            .customName = QString::fromLatin1(id),
            .completed = ticked,
            .scheduleType = QString::fromLatin1(scheduleType),
            .recurrenceValue = QString::fromLatin1(recurrence)};
}

struct WakeCase {
    const char* name;
    QList<TaskItem> tasks;
    int minutesBefore;
    // The first wake is the app's start unless the person has just turned reminders on.
    bool turnedOn;
    // Instants in the order the tracker sees them, which need not rise: one case sets the clock
    // back.
    QList<qint64> wakes;
    // "id@wake index" for each reminder announced, in order.
    QStringList expected;
    // Ticks count only on this day. It is the last member so that cases on the usual Tuesday can
    // leave it out.
    QString ticksDay = QStringLiteral("2025-03-04");
};

// Replays a case with a single tracker for all its wakes, since it is the tracker that remembers
// what was already shown. The index after "@" tells a reminder at the right wake from one that
// came early or late.
QStringList announced(const WakeCase& c) {
    const ReminderSchedule schedule(c.tasks, c.ticksDay, c.minutesBefore);
    ReminderTracker tracker;
    // Without this call the first take looks back ten minutes, so a start at 10:35 still announces
    // the 10:30 task. With it, only what falls due after the given instant counts.
    if (c.turnedOn) {
        tracker.startAt(c.wakes.constFirst());
    }
    QStringList shown;
    for (qsizetype i = 0; i < c.wakes.size(); ++i) {
        for (const DueReminder& reminder : tracker.take(schedule, c.wakes.at(i))) {
            shown.append(reminder.task.id + QLatin1Char('@') + QString::number(i));
        }
    }
    return shown;
}

TEST(ReminderTracker, AnnouncesEachDueTaskOnceAndNothingLate) {
    // A take announces what fell due since the wake before, but nothing more than ten minutes old.
    // From 10:00 to 10:38 the 10:30 task is eight minutes late and is shown, while the 10:05 one
    // is dropped; waking at 10:45 drops the 10:30 one too. The lead is taken off the task's moment
    // and may cross midnight: 00:05 less 15 minutes is 23:50 the day before.
    const WakeCase cases[] = {
        {"at its time, once",
         {task("a", "10:30")},
         0,
         false,
         {tuesday(10, 29), tuesday(10, 30), tuesday(10, 31), tuesday(10, 45)},
         {"a@1"}},
        {"ticked today stays silent",
         {task("a", "10:30", "daily", "", true)},
         0,
         false,
         {tuesday(10, 29), tuesday(10, 30)},
         {}},
        {"a tick of another day does not count",
         {task("a", "10:30", "daily", "", true)},
         0,
         false,
         {tuesday(10, 29), tuesday(10, 30)},
         {"a@1"},
         QStringLiteral("2025-03-03")},
        {"5 minutes before",
         {task("a", "10:30")},
         5,
         false,
         {tuesday(10, 14), tuesday(10, 15), tuesday(10, 20), tuesday(10, 25), tuesday(10, 30)},
         {"a@3"}},
        {"10 minutes before",
         {task("a", "10:30")},
         10,
         false,
         {tuesday(10, 14), tuesday(10, 15), tuesday(10, 20), tuesday(10, 25)},
         {"a@2"}},
        {"15 minutes before",
         {task("a", "10:30")},
         15,
         false,
         {tuesday(10, 14), tuesday(10, 15), tuesday(10, 20)},
         {"a@1"}},
        {"weekly on another weekday",
         {task("w", "10:30", "weekly", "3")},
         0,
         false,
         {tuesday(10, 0), tuesday(10, 30)},
         {}},
        {"weekly on this weekday",
         {task("w", "10:30", "weekly", "2")},
         0,
         false,
         {tuesday(10, 0), tuesday(10, 30)},
         {"w@1"}},
        {"start at 10:35: the last ten minutes only",
         {task("early", "09:00"), task("recent", "10:30")},
         0,
         false,
         {tuesday(10, 35), tuesday(10, 36)},
         {"recent@0"}},
        {"turned on at 10:35: from now on",
         {task("recent", "10:30"), task("b", "10:40")},
         0,
         true,
         {tuesday(10, 35), tuesday(10, 40)},
         {"b@1"}},
        {"slept past a task by more than ten minutes",
         {task("a", "10:30")},
         0,
         false,
         {tuesday(10, 0), tuesday(10, 45)},
         {}},
        {"woke within ten minutes of a task",
         {task("a", "10:30"), task("b", "10:05")},
         0,
         false,
         {tuesday(10, 0), tuesday(10, 38)},
         {"a@1"}},
        {"a lead across midnight reminds of tomorrow's task",
         {task("a", "00:05")},
         15,
         false,
         {tuesday(23, 49), tuesday(23, 50), at(2025, 3, 5, 0, 5)},
         {"a@1"}},
        {"clock set back repeats nothing",
         {task("a", "10:30")},
         0,
         false,
         {tuesday(10, 30), tuesday(11, 0), tuesday(10, 0), tuesday(10, 30), tuesday(10, 31)},
         {"a@0"}},
        // 30 March 2025: the clocks go from 01:00 to 02:00.
        {"a time the clock skips comes at the first minute after the gap",
         {task("a", "01:30")},
         0,
         false,
         {at(2025, 3, 30, 0, 59), at(2025, 3, 30, 2, 0)},
         {"a@1"},
         QStringLiteral("2025-03-30")},
    };
    for (const WakeCase& c : cases) {
        EXPECT_EQ(announced(c), c.expected) << c.name;
    }
}

// 26 October 2025: the clocks go back from 02:00 to 01:00, so 01:30 happens twice.
TEST(ReminderTracker, ATimeThatHappensTwiceIsAnnouncedOnce) {
    // The wakes are filled in below, and expected stays empty because only the number of reminders
    // is checked, not which 01:30 brings one.
    WakeCase c{"fall back", {task("a", "01:30")}, 0, false, {}, {}, QStringLiteral("2025-10-26")};
    const qint64 first = at(2025, 10, 26, 0, 50);
    // Steps in elapsed minutes, since a wall time in the repeated hour would name two instants.
    // From 00:50 the first 01:30 comes after 40 minutes and the second after 100, and the last
    // wake is at 02:20.
    for (int minute = 0; minute <= 150; ++minute) {
        c.wakes.append(first + minute * 60000LL);
    }
    EXPECT_EQ(announced(c).size(), 1);
}

// Flying west: at 10:00 in Lisbon the zone becomes the Azores' (an hour behind), so it is 09:00
// again and the 10:30 task comes at 10:30 there.
TEST(ReminderTracker, ATimeZoneChangeKeepsToTheLocalWallTime) {
    // The schedule is built before the zone changes and used after it, so it has to work out
    // moments from wall times at each take; instants fixed here would be Lisbon's.
    const ReminderSchedule schedule({task("a", "10:30")}, QStringLiteral("2025-03-04"), 0);
    ReminderTracker tracker;
    const qint64 lisbonTen = tuesday(10, 0);
    EXPECT_TRUE(tracker.take(schedule, lisbonTen).isEmpty());
    // From here to the end of the test, tuesday() gives Azores times.
    const test::ScopedTimeZone azores("Atlantic/Azores");
    EXPECT_TRUE(tracker.take(schedule, tuesday(10, 29)).isEmpty());
    // Confirms that the zone really changed: 10:30 in the Azores is 11:30 in Lisbon, 90 minutes
    // after the first take.
    EXPECT_EQ(tuesday(10, 30) - lisbonTen, 90 * 60 * 1000);
    EXPECT_EQ(tracker.take(schedule, tuesday(10, 30)).size(), 1);
}

TEST(ReminderSchedule, NextDueInstantFollowsTheRoutine) {
    // Seen from 09:00 with a lead of 5, "b" was due at 07:55 and is past, and "ticked" would be
    // next at 09:55 but is done for today, which leaves "a" at 10:25.
    const QList<TaskItem> tasks = {task("a", "10:30"), task("b", "08:00"),
                                   task("ticked", "10:00", "daily", "", true)};
    const ReminderSchedule schedule(tasks, QStringLiteral("2025-03-04"), 5);
    EXPECT_EQ(schedule.nextDueAfter(tuesday(9, 0)), tuesday(10, 25));
    // Past the last of today: tomorrow's first, and the tick no longer counts there.
    EXPECT_EQ(schedule.nextDueAfter(tuesday(11, 0)), at(2025, 3, 5, 7, 55));
    // With no tasks there is no next instant, so the result is empty.
    EXPECT_EQ(ReminderSchedule({}, {}, 0).nextDueAfter(tuesday(9, 0)), std::nullopt);
}

TEST(ReminderSchedule, TaskMomentsKeepTheWallTime) {
    // 01:30 does not exist on this day, so the moment moves to 02:00, the first minute after the
    // gap.
    EXPECT_EQ(ReminderSchedule::taskMomentOn(QDate(2025, 3, 30), QStringLiteral("01:30")),
              QDateTime(QDate(2025, 3, 30), QTime(2, 0)));
    // Beyond the gap the wall time must hold. Adding 3 hours 15 minutes of elapsed time to
    // midnight would give 04:15 on this day.
    EXPECT_EQ(ReminderSchedule::taskMomentOn(QDate(2025, 3, 30), QStringLiteral("03:15")),
              QDateTime(QDate(2025, 3, 30), QTime(3, 15)));
    EXPECT_EQ(ReminderSchedule::taskMomentOn(QDate(2025, 3, 4), QStringLiteral("07:05")),
              QDateTime(QDate(2025, 3, 4), QTime(7, 5)));
}

}  // namespace
}  // namespace mirelo::core
