/*
 * Checks how a day of ticked tasks is closed into history, what this queues for a linked clinic,
 * how long entries are kept, and that days are counted by the calendar. The tests on a state store
 * a JSON document and let loading close the day; the midnight tests move the clock under a running
 * state and call closeEndedDay() instead. The clock must be set before the load, because the
 * stored lastRoutineDate is compared with it. Where the time zone changes too, the zone comes
 * first, then the clock, then the load.
 */
#include <gtest/gtest.h>

#include "app_state_fixture.h"
#include "core/date_keys.h"
#include "support/change_counter.h"
#include "support/scoped_time_zone.h"

namespace mirelo::test {
namespace {

using core::Json;

class DayRolloverTest : public AppStateTest {
  protected:
    // Monday 2025-03-03 closed on Tuesday 2025-03-04: two daily tasks ticked, one open, a weekly
    // Monday task open, and a ticked weekly Friday task that was not due.
    static Json mondayDocument() {
        // Weekly tasks name their weekday as text, with "1" for Monday and "5" for Friday, so the
        // date being closed decides which of the two is due.
        Json weeklyMonday = taskJson("bins", "night", "20:00");
        weeklyMonday["scheduleType"] = "weekly";
        weeklyMonday["recurrenceValue"] = "1";
        Json weeklyFriday = taskJson("swim", "afternoon", "18:00", true);
        weeklyFriday["scheduleType"] = "weekly";
        weeklyFriday["recurrenceValue"] = "5";
        // With no custom name, the name of this task has to come from the catalogue through
        // labelKey.
        Json builtIn = taskJson("wake-up", "morning", "07:00", true);
        builtIn["customName"] = nullptr;
        builtIn["labelKey"] = "taskWakeUp";
        builtIn["isCustom"] = false;

        Json document = Json::object();
        document["localeCode"] = "pt";
        document["lastRoutineDate"] = "2025-03-03";
        // Tests pick tasks by position: index 2 is the open Monday task and index 3 the Friday
        // one. The spaces around "walk" are there to show that history records the trimmed name.
        document["tasks"] = Json::array({builtIn, taskJson("  walk  ", "afternoon", "15:00", true),
                                         weeklyMonday, weeklyFriday});
        return document;
    }
};

TEST_F(DayRolloverTest, ClosesThePreviousDayIntoHistoryAndClearsEveryTick) {
    load(mondayDocument());

    ASSERT_EQ(state->history().size(), 1);
    const core::HistoryEntry& entry = state->history().front();
    EXPECT_EQ(entry.date, "2025-03-03");
    // Due on Monday are wake-up, walk and bins, so 3, of which 2 are ticked. The ticked Friday
    // task adds to neither number.
    EXPECT_EQ(entry.totalTasks, 3);
    EXPECT_EQ(entry.completedTasks, 2);
    // Built-in tasks are recorded in English whatever the interface language.
    EXPECT_EQ(entry.completedTaskNames, QStringList({"Wake up gently and stretch", "walk"}));
    EXPECT_EQ(entry.missedTaskNames, QStringList({"bins"}));

    // The ticks go from tasks that were not due as well, so the Friday task starts its own day
    // open.
    for (const core::TaskItem& task : state->tasks()) {
        EXPECT_FALSE(task.completed) << task.id.toStdString();
        EXPECT_EQ(task.completedAt, "") << task.id.toStdString();
    }
    EXPECT_EQ(state->lastRoutineDate(), kToday);
    // The new date has to reach the store too, or the next start would close the same day again.
    EXPECT_EQ(savedDocument()["lastRoutineDate"], kToday);
    EXPECT_TRUE(state->syncQueue().isEmpty());  // not linked
}

TEST_F(DayRolloverTest, TellsALinkedClinicThatTheDayWasNotFinished) {
    loadLinked(mondayDocument());

    // The id is made from the event type and the closed day, so the same day gives the same id
    // however often it is worked out.
    const core::SyncQueueItem* missed = queued("event:missed_routine:2025-03-03");
    ASSERT_NE(missed, nullptr);
    EXPECT_EQ(missed->type, core::SyncItemType::event);
    EXPECT_EQ(missed->status, core::SyncStatus::pending);
    EXPECT_EQ(missed->createdAt, "2025-03-04T10:00:00.000");
    // Comparing the dumped text pins the order of the keys as well as their values.
    EXPECT_EQ(missed->payload.dump(),
              R"({"client_event_id":"event:missed_routine:2025-03-03",)"
              R"("event_type":"missed_routine","event_data":{"routine_date":"2025-03-03",)"
              R"("completed_tasks":2,"total_tasks":3}})");
    EXPECT_EQ(queueIds(), QStringList({"event:missed_routine:2025-03-03"}));
}

TEST_F(DayRolloverTest, NoEventWhenTheDayWasFinishedOrAlreadyUploaded) {
    Json finished = mondayDocument();
    // Ticking the Monday task makes it 3 of 3, so there is nothing to report as missed.
    finished["tasks"][2]["completed"] = true;
    loadLinked(finished);
    EXPECT_EQ(state->history().front().completedTasks, 3);
    EXPECT_TRUE(state->syncQueue().isEmpty());

    // load() builds a state only when there is none, so the old one has to go before the second
    // document is tried.
    state.reset();
    Json uploaded = mondayDocument();
    // An id listed as synced is not queued again, while the history entry is still written.
    uploaded["syncedEventIds"] = Json::array({"event:missed_routine:2025-03-03"});
    loadLinked(uploaded);
    EXPECT_EQ(state->history().size(), 1);
    EXPECT_TRUE(state->syncQueue().isEmpty());
}

TEST_F(DayRolloverTest, ADayWithoutScheduledTasksLeavesNoEntryButClearsTheTicks) {
    Json document = mondayDocument();
    // On a Monday none of the remaining tasks is due. An entry of 0 out of 0 would say nothing, so
    // none is kept, yet the date moves on and the stray tick is cleared.
    document["tasks"] = Json::array({document["tasks"][3]});  // only the Friday task, ticked
    loadLinked(document);

    EXPECT_TRUE(state->history().isEmpty());
    EXPECT_TRUE(state->syncQueue().isEmpty());
    EXPECT_FALSE(state->tasks().front().completed);
    EXPECT_EQ(state->lastRoutineDate(), kToday);
}

TEST_F(DayRolloverTest, TheSameDayChangesNothing) {
    Json document = mondayDocument();
    document["lastRoutineDate"] = kToday;
    loadLinked(document);

    EXPECT_TRUE(state->history().isEmpty());
    EXPECT_TRUE(state->syncQueue().isEmpty());
    // Ticks made today have to survive a restart on the same day.
    EXPECT_TRUE(state->tasks().front().completed);
}

TEST_F(DayRolloverTest, ClosesOnlyTheLastOpenedDayHoweverLongAgo) {
    Json document = mondayDocument();
    // On a Thursday neither weekly task is due, which leaves the two daily ones. The days from 28
    // February to 3 March, when the app was not opened, get no entries.
    document["lastRoutineDate"] = "2025-02-27";  // a Thursday, five days ago
    load(document);

    ASSERT_EQ(state->history().size(), 1);
    EXPECT_EQ(state->history().front().date, "2025-02-27");
    EXPECT_EQ(state->history().front().totalTasks, 2);
}

TEST_F(DayRolloverTest, ARoutineDateLaterThanTodayIsClosedTheSameWay) {
    // The clock was set back: the stored day is next Monday.
    Json document = mondayDocument();
    // Another Monday, so the counts match the usual case. A stored day that differs from today is
    // enough for closing; it need not be earlier, and retention keeps the entry although its date
    // is still to come.
    document["lastRoutineDate"] = "2025-03-10";
    loadLinked(document);

    ASSERT_EQ(state->history().size(), 1);
    const core::HistoryEntry& entry = state->history().front();
    EXPECT_EQ(entry.date, "2025-03-10");
    EXPECT_EQ(entry.totalTasks, 3);
    EXPECT_EQ(entry.completedTasks, 2);
    EXPECT_EQ(entry.missedTaskNames, QStringList({"bins"}));
    const core::SyncQueueItem* missed = queued("event:missed_routine:2025-03-10");
    ASSERT_NE(missed, nullptr);
    EXPECT_EQ(missed->payload["event_data"]["routine_date"], "2025-03-10");
    for (const core::TaskItem& task : state->tasks()) {
        EXPECT_FALSE(task.completed) << task.id.toStdString();
    }
    EXPECT_EQ(state->lastRoutineDate(), kToday);
    EXPECT_EQ(savedDocument()["lastRoutineDate"], kToday);
}

TEST_F(DayRolloverTest, AnUnreadableRoutineDateClosesTheLast24Hours) {
    Json document = mondayDocument();
    // Ten characters long, yet not a day key. The clock reads Tuesday 10:00, so 24 hours earlier
    // is Monday and its weekly task is among the 3 counted.
    document["lastRoutineDate"] = "03/03/2025";
    loadLinked(document);

    // Yesterday's weekly task counts; the entry's date is kept as stored, so retention drops it.
    const core::SyncQueueItem* missed = queued("event:missed_routine:03/03/2025");
    ASSERT_NE(missed, nullptr);
    EXPECT_EQ(missed->payload["event_data"]["total_tasks"], 3);
    EXPECT_TRUE(state->history().isEmpty());
    EXPECT_EQ(state->lastRoutineDate(), kToday);
}

TEST_F(DayRolloverTest, HistoryKeepsTheNewest90Entries) {
    Json history = Json::array();
    // -i / 2 rounds toward zero, so i = 0 and 1 fall on 2 March, 2 and 3 on 1 March, and 88 and 89
    // on 17 January: two entries a day, all recent enough that only the limit on their number can
    // drop one. totalTasks carries i, to tell entries of the same day apart.
    for (int i = 0; i < 90; ++i) {
        core::HistoryEntry entry;
        entry.date = core::dateKey(QDate(2025, 3, 2).addDays(-i / 2));
        entry.totalTasks = i;
        history.push_back(entry.toJson());
    }
    Json document = mondayDocument();
    document["history"] = history;
    load(document);

    ASSERT_EQ(state->history().size(), 90);
    EXPECT_EQ(state->history().front().date, "2025-03-03");
    EXPECT_EQ(state->history().at(1).totalTasks, 0);
    // The closed Monday makes 91 entries, so the last one, i = 89, is dropped. Its twin of the
    // same day, i = 88, stays, which shows that equal dates keep their stored order.
    EXPECT_EQ(state->history().back().totalTasks, 88);
}

// The app stays open over midnight: the day of the ticks is closed once, as a later start would.
class MidnightTest : public DayRolloverTest {
  protected:
    // Loads on the very day the ticks belong to, so that loading closes nothing and the closing is
    // left to closeEndedDay(). The clock has to be set first: at the fixture's usual Tuesday time,
    // the load itself would close Monday.
    void openOnMondayEvening(bool linked) {
        clock.setLocal(2025, 3, 3, 23, 59);
        if (linked) {
            loadLinked(mondayDocument());
        } else {
            load(mondayDocument());
        }
        ASSERT_TRUE(state->history().isEmpty());
        ASSERT_TRUE(state->tasks().front().completed);
    }
};

TEST_F(MidnightTest, ClosesTheDayOnceWhenTheDateMoves) {
    openOnMondayEvening(false);
    // Counting starts after the load, so changes and writes made by loading do not blur the
    // numbers below.
    ChangeCounter notified(*state);
    const int writesBefore = preferences.writeCount;

    runTask(state->closeEndedDay());  // still Monday
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(preferences.writeCount, writesBefore);

    clock.setLocal(2025, 3, 4, 0, 0);
    // Two calls in a row, the second before the first has saved: the day closes once.
    auto first = state->closeEndedDay();
    // Both calls are made before either is run to its end. Only one may find Monday still open, or
    // there would be two history entries and the second would count the cleared ticks.
    auto second = state->closeEndedDay();
    runTask(std::move(first));
    runTask(std::move(second));

    // One closed day means one notification and one write, although two calls were made.
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(preferences.writeCount, writesBefore + 1);
    ASSERT_EQ(state->history().size(), 1);
    EXPECT_EQ(state->history().front().date, "2025-03-03");
    EXPECT_EQ(state->history().front().completedTasks, 2);
    EXPECT_EQ(state->lastRoutineDate(), kToday);
    for (const core::TaskItem& task : state->tasks()) {
        EXPECT_FALSE(task.completed) << task.id.toStdString();
    }
    EXPECT_EQ(savedDocument()["lastRoutineDate"], kToday);
    EXPECT_EQ(savedDocument()["history"].size(), 1U);

    // Calling again on the same day has to stay silent, so it can be repeated at no cost.
    runTask(state->closeEndedDay());
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(state->history().size(), 1);
}

TEST_F(MidnightTest, QueuesTheMissedDayForALinkedClinic) {
    openOnMondayEvening(true);
    clock.setLocal(2025, 3, 4, 0, 0);
    runTask(state->closeEndedDay());

    // The queued event has the same id as one made by a later start, so the clinic sees one missed
    // day whichever way it was closed.
    const core::SyncQueueItem* missed = queued("event:missed_routine:2025-03-03");
    ASSERT_NE(missed, nullptr);
    EXPECT_EQ(missed->payload["event_data"]["completed_tasks"], 2);
}

TEST_F(MidnightTest, AFailedSaveKeepsTheClosedDayInMemory) {
    openOnMondayEvening(false);
    clock.setLocal(2025, 3, 4, 0, 0);
    preferences.failWrites = true;
    // The failure reaches the caller, but the closing is not undone in memory: the ticks belong to
    // a day that is over, and with the date moved on a further call does not close it twice.
    EXPECT_ANY_THROW(runTask(state->closeEndedDay()));
    EXPECT_EQ(state->history().size(), 1);
    EXPECT_EQ(state->lastRoutineDate(), kToday);
}

class RetentionTest : public AppStateTest {};

TEST_F(RetentionTest, KeepsCheckInsOf365DaysAndHistoryOf90DaysNewestFirst) {
    const auto checkIn = [](const char* createdAt) {
        core::CheckInEntry entry;
        entry.createdAt = QString::fromLatin1(createdAt);
        return entry.toJson();
    };
    const auto historyEntry = [](const char* date) {
        core::HistoryEntry entry;
        entry.date = QString::fromLatin1(date);
        return entry.toJson();
    };
    Json document = Json::object();
    // The entries are stored out of order and one has an unreadable time, so the load has to sort
    // as well as drop.
    document["checkIns"] = Json::array({
        checkIn("2024-03-04T23:59:00.000"),  // 365 days before today: goes
        checkIn("2024-03-05T00:00:00.000"),  // 364 days before, at midnight: stays
        checkIn("2025-03-01T08:00:00.000"),
        checkIn("yesterday"),
        checkIn("2025-03-04T08:00:00.000"),
    });
    document["history"] = Json::array({
        historyEntry("2024-12-04"),  // 90 days before: goes
        historyEntry("2024-12-05"),  // 89 days before: stays
        historyEntry("2025-03-03"),
        historyEntry("last week"),
        historyEntry("2025-01-10"),
    });
    load(document);

    QStringList checkInTimes;
    for (const core::CheckInEntry& entry : state->checkIns()) {
        checkInTimes.append(entry.createdAt);
    }
    // Today counts as the first of the 365 days, so the last one kept lies 364 days back. It is
    // kept from its midnight on, whatever the time is now. The unreadable entry is gone.
    EXPECT_EQ(checkInTimes, QStringList({"2025-03-04T08:00:00.000", "2025-03-01T08:00:00.000",
                                         "2024-03-05T00:00:00.000"}));
    QStringList historyDates;
    for (const core::HistoryEntry& entry : state->history()) {
        historyDates.append(entry.date);
    }
    // The same rule with 90 days: 89 days back stays and 90 goes.
    EXPECT_EQ(historyDates, QStringList({"2025-03-03", "2025-01-10", "2024-12-05"}));
}

// Days around daylight-saving changes, where a day has 23 or 25 hours or lacks its midnight.
struct ChangeOfClock {
    const char* zone;
    QDate today;
    const char* closedDay;  // the day before, with its change of clock
    // Counts from 1 for Monday to 7 for Sunday, as recurrenceValue does.
    int closedWeekday;
    const char* historyKept;  // 89 days before today
    const char* historyDropped;
    const char* checkInKept;  // 364 days before today, at midnight
    const char* checkInDropped;
};

// The rows tell calendar days from elapsed hours. From midnight on 2024-12-31 to midnight on
// 2025-03-31 there are 90 days, but an hour less than 90 times 24, as the clocks went forward on
// 30 March. Whole days worked out from hours would come to 89 and keep an entry that has to go.
const ChangeOfClock kChangesOfClock[] = {
    {"Europe/Lisbon",
     {2025, 10, 27},
     "2025-10-26",
     7,
     "2025-07-30",
     "2025-07-29",
     "2024-10-28T00:00:00.000",
     "2024-10-27T23:59:00.000"},
    {"Europe/Lisbon",
     {2025, 3, 31},
     "2025-03-30",
     7,
     "2025-01-01",
     "2024-12-31",
     "2024-04-01T00:00:00.000",
     "2024-03-31T23:59:00.000"},
    {"America/Sao_Paulo",
     {2018, 2, 19},
     "2018-02-18",
     7,
     "2017-11-22",
     "2017-11-21",
     "2017-02-20T00:00:00.000",
     "2017-02-19T23:59:00.000"},
    {"America/Sao_Paulo",
     {2018, 11, 5},
     "2018-11-04",
     7,
     "2018-08-08",
     "2018-08-07",
     "2017-11-06T00:00:00.000",
     "2017-11-05T23:59:00.000"},
};

class ChangeOfClockTest : public AppStateTest {};

TEST_F(ChangeOfClockTest, ClosesTheDayAndCountsCalendarDays) {
    for (const ChangeOfClock& c : kChangesOfClock) {
        // Has to come before the clock is set and the state is built, since both work in local
        // time. It lasts for one pass of the loop.
        const ScopedTimeZone zone(c.zone);
        const std::string name = std::string(c.zone) + " " + c.closedDay;
        // The rows share one fixture, so the store and the state are emptied here; otherwise the
        // document of the row before would still be there.
        preferences = MemoryPreferencesStore{};
        state.reset();
        clock.setLocal(c.today.year(), c.today.month(), c.today.day(), 9, 0);

        Json due = taskJson("due", "morning", "08:00", true);
        due["scheduleType"] = "weekly";
        due["recurrenceValue"] = std::to_string(c.closedWeekday);
        Json notDue = taskJson("not-due", "night", "20:00");
        notDue["scheduleType"] = "weekly";
        // Gives the weekday after the closed one, with Sunday wrapping round: 7 % 7 + 1 = 1,
        // Monday, which is today. If the closing slipped over to the next day, this task would be
        // counted in place of the other.
        notDue["recurrenceValue"] = std::to_string(c.closedWeekday % 7 + 1);
        core::HistoryEntry kept{.date = QString::fromLatin1(c.historyKept)};
        core::HistoryEntry dropped{.date = QString::fromLatin1(c.historyDropped)};
        core::CheckInEntry keptCheckIn{.createdAt = QString::fromLatin1(c.checkInKept)};
        core::CheckInEntry droppedCheckIn{.createdAt = QString::fromLatin1(c.checkInDropped)};
        // Stamped in the hour the clock skipped or repeated on the closed day.
        core::CheckInEntry onTheDay{.createdAt = QString::fromLatin1(c.closedDay) +
                                                 QStringLiteral("T00:30:00.000")};
        Json document = Json::object();
        document["lastRoutineDate"] = c.closedDay;
        document["tasks"] = Json::array({due, notDue});
        document["history"] = Json::array({dropped.toJson(), kept.toJson()});
        document["checkIns"] =
            Json::array({droppedCheckIn.toJson(), onTheDay.toJson(), keptCheckIn.toJson()});
        load(document);

        EXPECT_EQ(state->lastRoutineDate(), core::dateKey(c.today)) << name;
        QStringList historyDates;
        for (const core::HistoryEntry& entry : state->history()) {
            historyDates.append(entry.date);
        }
        // The closed day goes in front of the kept entry, and the one a day older is gone.
        EXPECT_EQ(historyDates, QStringList({c.closedDay, c.historyKept})) << name;
        // Exactly one task was due and it was ticked, so a wrong weekday would show up in one of
        // these two counts.
        EXPECT_EQ(state->history().front().totalTasks, 1) << name;
        EXPECT_EQ(state->history().front().completedTasks, 1) << name;
        QStringList checkInTimes;
        for (const core::CheckInEntry& entry : state->checkIns()) {
            checkInTimes.append(entry.createdAt);
        }
        // The stamp from the odd hour comes back letter for letter, even where no clock ever
        // showed 00:30 on that day.
        EXPECT_EQ(checkInTimes, QStringList({onTheDay.createdAt, c.checkInKept})) << name;
    }
}

TEST(DateKeysAroundChangesOfClock, NameTheLocalCalendarDay) {
    // The pairs sit on either side of a day's edge. São Paulo is two hours behind UTC in summer
    // time and three otherwise, so 01:59:59Z on 18 February 2018 is 23:59:59 on the 17th, and
    // 02:30Z is 23:30 on the 17th once more, after the clocks went back.
    const struct {
        const char* zone;
        const char* utc;
        const char* key;
    } cases[] = {
        {"Europe/Lisbon", "2025-10-25T22:59:59Z", "2025-10-25"},
        {"Europe/Lisbon", "2025-10-25T23:00:00Z", "2025-10-26"},  // 00:00 summer time
        {"Europe/Lisbon", "2025-10-26T01:30:00Z", "2025-10-26"},  // the repeated hour
        {"Europe/Lisbon", "2025-10-26T23:59:59Z", "2025-10-26"},
        {"Europe/Lisbon", "2025-10-27T00:00:00Z", "2025-10-27"},
        {"America/Sao_Paulo", "2018-11-04T02:59:59Z", "2018-11-03"},
        {"America/Sao_Paulo", "2018-11-04T03:00:00Z", "2018-11-04"},  // 01:00: no midnight
        {"America/Sao_Paulo", "2018-02-18T01:59:59Z", "2018-02-17"},
        {"America/Sao_Paulo", "2018-02-18T02:30:00Z", "2018-02-17"},  // 23:30 again
        {"America/Sao_Paulo", "2018-02-18T03:00:00Z", "2018-02-18"},
    };
    for (const auto& c : cases) {
        const ScopedTimeZone zone(c.zone);
        // The Z makes this a UTC moment, so dateKey() has to convert it to the zone of the row
        // before it takes the date.
        const QDateTime moment = QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODate);
        ASSERT_TRUE(moment.isValid()) << c.utc;
        EXPECT_EQ(core::dateKey(moment), c.key) << c.zone << " " << c.utc;
        const auto day = core::parseDateKey(QString::fromLatin1(c.key));
        ASSERT_TRUE(day) << c.zone << " " << c.key;
        // A key has to survive being parsed and written again. On 2018-11-04 in São Paulo the day
        // starts at 01:00; a missing midnight resolved backwards would land on the 3rd and give
        // the wrong key.
        EXPECT_EQ(core::dateKey(*day), c.key) << c.zone << " " << c.key;
    }
}

}  // namespace
}  // namespace mirelo::test
