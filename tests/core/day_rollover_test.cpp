#include <gtest/gtest.h>

#include "app_state_fixture.h"
#include "core/date_keys.h"

namespace mirelo::test {
namespace {

using core::Json;

class DayRolloverTest : public AppStateTest {
  protected:
    // Monday 2025-03-03 closed on Tuesday 2025-03-04: two daily tasks ticked, one open, a weekly
    // Monday task open, and a ticked weekly Friday task that was not due.
    static Json mondayDocument() {
        Json weeklyMonday = taskJson("bins", "night", "20:00");
        weeklyMonday["scheduleType"] = "weekly";
        weeklyMonday["recurrenceValue"] = "1";
        Json weeklyFriday = taskJson("swim", "afternoon", "18:00", true);
        weeklyFriday["scheduleType"] = "weekly";
        weeklyFriday["recurrenceValue"] = "5";
        Json builtIn = taskJson("wake-up", "morning", "07:00", true);
        builtIn["customName"] = nullptr;
        builtIn["labelKey"] = "taskWakeUp";
        builtIn["isCustom"] = false;

        Json document = Json::object();
        document["localeCode"] = "pt";
        document["lastRoutineDate"] = "2025-03-03";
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
    EXPECT_EQ(entry.totalTasks, 3);
    EXPECT_EQ(entry.completedTasks, 2);
    // Built-in tasks are recorded in English whatever the interface language.
    EXPECT_EQ(entry.completedTaskNames, QStringList({"Wake up gently and stretch", "walk"}));
    EXPECT_EQ(entry.missedTaskNames, QStringList({"bins"}));

    for (const core::TaskItem& task : state->tasks()) {
        EXPECT_FALSE(task.completed) << task.id.toStdString();
        EXPECT_EQ(task.completedAt, "") << task.id.toStdString();
    }
    EXPECT_EQ(state->lastRoutineDate(), kToday);
    EXPECT_EQ(savedDocument()["lastRoutineDate"], kToday);
    EXPECT_TRUE(state->syncQueue().isEmpty());  // not linked
}

TEST_F(DayRolloverTest, TellsALinkedClinicThatTheDayWasNotFinished) {
    loadLinked(mondayDocument());

    const core::SyncQueueItem* missed = queued("event:missed_routine:2025-03-03");
    ASSERT_NE(missed, nullptr);
    EXPECT_EQ(missed->type, core::SyncItemType::event);
    EXPECT_EQ(missed->status, core::SyncStatus::pending);
    EXPECT_EQ(missed->createdAt, "2025-03-04T10:00:00.000");
    EXPECT_EQ(missed->payload.dump(),
              R"({"client_event_id":"event:missed_routine:2025-03-03",)"
              R"("event_type":"missed_routine","event_data":{"routine_date":"2025-03-03",)"
              R"("completed_tasks":2,"total_tasks":3}})");
    EXPECT_EQ(queueIds(), QStringList({"event:missed_routine:2025-03-03"}));
}

TEST_F(DayRolloverTest, NoEventWhenTheDayWasFinishedOrAlreadyUploaded) {
    Json finished = mondayDocument();
    finished["tasks"][2]["completed"] = true;
    loadLinked(finished);
    EXPECT_EQ(state->history().front().completedTasks, 3);
    EXPECT_TRUE(state->syncQueue().isEmpty());

    state.reset();
    Json uploaded = mondayDocument();
    uploaded["syncedEventIds"] = Json::array({"event:missed_routine:2025-03-03"});
    loadLinked(uploaded);
    EXPECT_EQ(state->history().size(), 1);
    EXPECT_TRUE(state->syncQueue().isEmpty());
}

TEST_F(DayRolloverTest, ADayWithoutScheduledTasksLeavesNoEntryButClearsTheTicks) {
    Json document = mondayDocument();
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
    EXPECT_TRUE(state->tasks().front().completed);
}

TEST_F(DayRolloverTest, ClosesOnlyTheLastOpenedDayHoweverLongAgo) {
    Json document = mondayDocument();
    document["lastRoutineDate"] = "2025-02-27";  // a Thursday, five days ago
    load(document);

    ASSERT_EQ(state->history().size(), 1);
    EXPECT_EQ(state->history().front().date, "2025-02-27");
    EXPECT_EQ(state->history().front().totalTasks, 2);
}

TEST_F(DayRolloverTest, AnUnreadableRoutineDateClosesTheLast24Hours) {
    Json document = mondayDocument();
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
    EXPECT_EQ(state->history().back().totalTasks, 88);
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
    EXPECT_EQ(checkInTimes, QStringList({"2025-03-04T08:00:00.000", "2025-03-01T08:00:00.000",
                                         "2024-03-05T00:00:00.000"}));
    QStringList historyDates;
    for (const core::HistoryEntry& entry : state->history()) {
        historyDates.append(entry.date);
    }
    EXPECT_EQ(historyDates, QStringList({"2025-03-03", "2025-01-10", "2024-12-05"}));
}

}  // namespace
}  // namespace mirelo::test
