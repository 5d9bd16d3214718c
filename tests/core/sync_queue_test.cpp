/*
 * Exercises the path from a change in the app state to the clinic server: when a link counts as
 * usable, which items a change puts in the sync queue, and what an upload run does with them. The
 * fixture's fake server, token store, clock and preferences take the place of the real ones, so a
 * test sets these up first, loads a document, runs operations and then compares the queue, the
 * saved document and what the server received. Loading comes after the token and document are in
 * place, since the link is judged from both.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app_state_fixture.h"
#include "core/date_keys.h"
#include "core/routine_templates.h"
#include "support/change_counter.h"

namespace mirelo::test {
namespace {

using core::Json;

class SyncQueueTest : public AppStateTest {
  protected:
    // Lists ids in the order the server received them, so a test can check upload order as well as
    // content.
    QStringList sentIds() const {
        QStringList ids;
        for (const core::SyncQueueItem& item : server.sent) {
            ids.append(item.id);
        }
        return ids;
    }
};

TEST_F(SyncQueueTest, TheClinicGettersFollowTokenConsentAddressAndServerAnswer) {
    // Each condition builds on the one before: a token gives linked, consent and a base address on
    // top give eligible, and a server that confirms the link gives active. The last two rows
    // differ only in the server's answer, which leaves eligible true and turns active false.
    const struct {
        bool token;
        bool consent;
        const char* baseUrl;
        bool serverLinked;
        bool linked, eligible, active;
    } cases[] = {
        {false, false, kBaseUrl, true, false, false, false},
        {false, true, kBaseUrl, true, false, false, false},
        {true, false, kBaseUrl, true, true, false, false},
        {true, true, "", true, true, false, false},
        {true, true, kBaseUrl, true, true, true, true},
        {true, true, kBaseUrl, false, true, true, false},
    };
    for (const auto& c : cases) {
        // The old state goes first, before the server and tokens it was built with are replaced
        // for the next row.
        state.reset();
        server = FakeClinicServer{};
        server.linked = c.serverLinked;
        tokens.clear();
        if (c.token) {
            tokens.save(QStringLiteral("token-1"));
        }
        newState(QString::fromLatin1(c.baseUrl));
        Json document = Json::object();
        document["clinicConsentGranted"] = c.consent;
        document["clinicPatientEmail"] = "ana@clinic.pt";
        document["syncQueue"] = Json::parse(R"([{"id": "routine:daily", "type": "routine"}])");
        load(document);

        // Labels a failure with the row's inputs: the last row reads as 11, then the base address,
        // then 0.
        const std::string row = std::to_string(c.token) + std::to_string(c.consent) + c.baseUrl +
                                std::to_string(c.serverLinked);
        EXPECT_EQ(state->clinicLinked(), c.linked) << row;
        EXPECT_EQ(state->clinicSyncEligible(), c.eligible) << row;
        EXPECT_EQ(state->clinicConnectionActive(), c.active) << row;
    }
}

TEST_F(SyncQueueTest, EveryRoutineChangeQueuesOneSnapshotOfTheWholeRoutine) {
    loadLinked();
    // The changes are held as functions because calling one starts the operation; each must start
    // only after the clock has moved on for its turn.
    const std::vector<std::pair<const char*, std::function<QCoro::Task<>()>>> changes = {
        {"toggleTask", [&] { return state->toggleTask("hygiene"); }},
        {"addTask",
         [&] {
             return state->addTask({.category = "night",
                                    .customName = "Read",
                                    .scheduleType = "daily",
                                    .time = "22:00"});
         }},
        {"updateTask", [&] { return state->updateTask("hygiene", "Teeth", "night", "21:00"); }},
        {"deleteTask", [&] { return state->deleteTask("prepare-day"); }},
        {"clearCompleted", [&] { return state->clearCompleted(); }},
        {"resetRoutine", [&] { return state->resetRoutine(); }},
        {"applyRoutineTemplate",
         [&] { return state->applyRoutineTemplate(*core::findRoutineTemplate("focus_25")); }},
    };
    for (const auto& [name, change] : changes) {
        // One millisecond more per round gives every snapshot its own timestamp, so the createdAt
        // check fails if an earlier round's item was left in the queue.
        clock.advanceMicros(1000);
        runTask(change());
        // The queue is not emptied between rounds. Seven changes in a row still leave a single
        // item, because the fixed id makes each new snapshot replace the one before.
        EXPECT_EQ(queueIds(), QStringList({"routine:daily"})) << name;
        const core::SyncQueueItem& routine = state->syncQueue().front();
        EXPECT_EQ(routine.type, core::SyncItemType::routine) << name;
        EXPECT_EQ(routine.createdAt, core::localTimestamp(clock.nowMicros())) << name;
        EXPECT_EQ(jsonKeys(routine.payload),
                  QStringList({"routine_title", "routine_data", "is_active"}))
            << name;
        EXPECT_EQ(routine.payload["routine_title"], "Rotina diária") << name;
        EXPECT_EQ(routine.payload["is_active"], true) << name;
        const Json& data = routine.payload["routine_data"];
        EXPECT_EQ(jsonKeys(data), QStringList({"updated_at", "last_routine_date", "tasks"}))
            << name;
        EXPECT_EQ(data["updated_at"], routine.createdAt.toStdString()) << name;
        EXPECT_EQ(data["last_routine_date"], kToday) << name;
        // The payload carries the whole task list in the same form as the saved document, not just
        // the task that changed.
        EXPECT_EQ(data["tasks"], savedDocument()["tasks"]) << name;
    }
}

TEST_F(SyncQueueTest, TickingTheLastOpenTaskOfTodayQueuesRoutineCompleted) {
    // 4 March 2025 is a Tuesday, so a weekly task for day 5 is not due. It stays open without
    // holding back the completion event, and task_count is 2 rather than 3.
    Json weeklyOther = taskJson("friday-gym", "morning", "06:00");
    weeklyOther["scheduleType"] = "weekly";
    weeklyOther["recurrenceValue"] = "5";
    Json document = Json::object();
    document["tasks"] = Json::array(
        {taskJson("a", "morning", "07:00", true), taskJson("b", "night", "21:00"), weeklyOther});
    loadLinked(document);

    runTask(state->toggleTask("b"));
    EXPECT_EQ(queueIds(), QStringList({"event:routine_completed:2025-03-04", "routine:daily"}));
    // Comparing the dumped text fixes the order of the keys as well as their values.
    EXPECT_EQ(queued("event:routine_completed:2025-03-04")->payload.dump(),
              R"({"client_event_id":"event:routine_completed:2025-03-04",)"
              R"("event_type":"routine_completed","event_data":{"routine_date":"2025-03-04",)"
              R"("task_count":2}})");

    // Unticking keeps the pending event; ticking again replaces it with a newer version.
    clock.advanceMicros(10);
    runTask(state->toggleTask("b"));
    // The new snapshot now stands ahead of the event, which kept its old place and was not
    // withdrawn by the untick.
    EXPECT_EQ(queueIds(), QStringList({"routine:daily", "event:routine_completed:2025-03-04"}));
    clock.advanceMicros(10);
    runTask(state->toggleTask("b"));
    EXPECT_EQ(queued("event:routine_completed:2025-03-04")->createdAt,
              core::localTimestamp(clock.nowMicros()));
}

TEST_F(SyncQueueTest, CompletionIsDetectedOnlyByTicking) {
    Json document = Json::object();
    document["tasks"] =
        Json::array({taskJson("a", "morning", "07:00", true), taskJson("b", "night", "21:00")});
    loadLinked(document);
    // Removing the only open task leaves just the ticked one, so today is complete, yet no event
    // follows because nothing was ticked.
    runTask(state->deleteTask("b"));
    EXPECT_EQ(queueIds(), QStringList({"routine:daily"}));

    // The task was loaded as ticked, so this toggle unticks it. Deleting it next leaves an empty
    // day, which must not count as a completed one either.
    runTask(state->toggleTask("a"));
    runTask(state->deleteTask("a"));
    runTask(state->toggleTask("missing"));  // nothing left to show today
    EXPECT_EQ(queueIds(), QStringList({"routine:daily"}));
}

TEST_F(SyncQueueTest, AnUploadedEventIsNotQueuedAgain) {
    Json document = Json::object();
    document["tasks"] = Json::array({taskJson("a", "morning", "07:00")});
    // Event ids that were uploaded stay in the document. Ticking the only task completes the day
    // again, but its id is built from the date and is already listed here, so just the routine
    // snapshot is queued.
    document["syncedEventIds"] = Json::array({"event:routine_completed:2025-03-04"});
    loadLinked(document);
    runTask(state->toggleTask("a"));
    EXPECT_EQ(queueIds(), QStringList({"routine:daily"}));
}

TEST_F(SyncQueueTest, NothingIsQueuedOrSentWithoutALinkOrConsent) {
    const struct {
        const char* name;
        bool token;
        bool consent;
    } cases[] = {
        {"linked, but consent never given", true, false},
        {"consent given, but not linked", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.reset();
        server = FakeClinicServer{};
        tokens.clear();
        if (c.token) {
            tokens.save(QStringLiteral("token-1"));
        }
        Json document = Json::object();
        document["clinicConsentGranted"] = c.consent;
        document["clinicPatientEmail"] = "ana@clinic.pt";
        load(document);
        // Ticks, a check-in, a calm step and a template are run in turn, since each of these paths
        // must respect the missing link or consent by itself.
        runTask(state->toggleTask("wake-up"));
        runTask(state->toggleTask("prepare-day"));
        runTask(state->toggleTask("movement-break"));
        runTask(state->toggleTask("hygiene"));
        core::CheckInEntry entry;
        entry.createdAt = QStringLiteral("2025-03-04T10:00:00.000");
        entry.stress = QStringLiteral("high");
        runTask(state->saveCheckIn(entry));
        runTask(state->recordCalmStepUsed("exerciseBreathing"));
        runTask(state->applyRoutineTemplate(*core::findRoutineTemplate("weekend")));
        EXPECT_FALSE(runTask(state->syncNow()));

        EXPECT_TRUE(state->syncQueue().isEmpty());
        EXPECT_TRUE(savedDocument()["syncQueue"].empty());
        // With no upload due, the entry is marked synced straight away instead of waiting for a
        // run that would not come.
        EXPECT_EQ(state->checkIns().front().syncStatus, core::SyncStatus::synced);
        EXPECT_EQ(server.validateCalls, 0);
        EXPECT_TRUE(server.sent.isEmpty());
    }
}

TEST_F(SyncQueueTest, AQueuedChangeIsUploadedRightAwayWhenTheServerAnswers) {
    tokens.save(QStringLiteral("token-1"));
    Json document = Json::object();
    document["clinicConsentGranted"] = true;
    document["clinicPatientEmail"] = "ana@clinic.pt";
    document["tasks"] = Json::array({taskJson("a", "morning", "07:00")});
    load(document);
    // Created after load() so that notifications from loading are not counted.
    ChangeCounter notified(*state);

    runTask(state->toggleTask("a"));
    EXPECT_EQ(sentIds(), QStringList({"event:routine_completed:2025-03-04", "routine:daily"}));
    EXPECT_EQ(server.baseUrls.front(), kBaseUrl);
    EXPECT_TRUE(state->syncQueue().isEmpty());
    // The id is remembered once the event has left the queue; this record is what keeps the same
    // day's completion from being queued again.
    EXPECT_TRUE(state->syncedEventIds().contains("event:routine_completed:2025-03-04"));
    EXPECT_FALSE(state->isSyncing());
    EXPECT_TRUE(savedDocument()["syncQueue"].empty());
    // The upload run notifies as it starts and ends; the operation itself once.
    EXPECT_EQ(notified.count(), 3);
}

TEST_F(SyncQueueTest, AFailingUploadRunStaysInsideTheOperationThatStartedIt) {
    tokens.save(QStringLiteral("token-1"));
    Json document = Json::object();
    document["clinicConsentGranted"] = true;
    document["clinicPatientEmail"] = "ana@clinic.pt";
    load(document);
    // The run cannot reach the server, and its own save then fails as well.
    server.onValidate = [this] {
        // Writes begin to fail only once the run asks the server. The toggle's own save has
        // succeeded by then, which is why the item is found in the saved document below.
        preferences.failWrites = true;
        throw std::runtime_error("no route to the clinic");
    };

    EXPECT_NO_THROW(runTask(state->toggleTask("wake-up")));
    EXPECT_FALSE(state->isSyncing());
    EXPECT_EQ(queueIds(), QStringList({"routine:daily"}));
    EXPECT_EQ(savedDocument()["syncQueue"][0]["id"], "routine:daily");
}

}  // namespace
}  // namespace mirelo::test
