/*
 * Checks the feelings helpers as plain functions, then drives one AppState through check-ins, SOS,
 * calm steps and first-start settings. A state test loads first, runs each operation to its end
 * with runTask, then compares the state in memory, the saved JSON document or the sync queue. The
 * clock stands at 10:00 on 4 March 2025 until a test moves it, and expected ids and timestamps
 * follow from it. The last two tests run one table of operations twice, with saves that succeed
 * and with saves that fail.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app_state_fixture.h"
#include "core/date_keys.h"
#include "core/feelings.h"
#include "core/personal_details.h"
#include "core/routine_templates.h"
#include "support/change_counter.h"

namespace mirelo::test {
namespace {

using core::CheckInEntry;
using core::Json;
using core::SyncStatus;

// An id that matches nothing, or an empty one, gives the feeling "good" rather than a null result.
// The ids are C strings, so EXPECT_STREQ compares their text and not their addresses.
TEST(Feelings, UnknownIdsFallBackToTheFirstFeeling) {
    EXPECT_STREQ(core::feelingById(QStringLiteral("distressed")).id, "distressed");
    EXPECT_STREQ(core::feelingById(QStringLiteral("angry")).id, "good");
    EXPECT_STREQ(core::feelingById(QString()).id, "good");
    EXPECT_EQ(core::feelingLabelKey(QStringLiteral("uncertain")), "feelingUncertain");
    EXPECT_EQ(core::feelingLabelKey(QStringLiteral("Good")), "feelingGood");
}

// Guided steps form a tree, and flattening puts a parent directly before its children. For
// "overwhelmed", stepEnvironment at depth 0 is followed by its two children at depth 1, and only
// then comes the next top step, stepBreathing.
TEST(Feelings, GuidedStepsFlattenInReadingOrderWithTheirDepth) {
    const auto flat = [](const char* id) {
        QStringList rows;
        for (const core::FlatGuidedStep& row :
             core::flattenGuidedSteps(core::guidedStepsFor(core::feelingById(id)))) {
            rows.append(QString::number(row.depth) + " " + row.step->titleKey);
            // A detail key has to be its title key plus "Detail", so stepSafety goes with
            // stepSafetyDetail. Renaming only one of the pair fails here.
            EXPECT_EQ(QString::fromLatin1(row.step->detailKey),
                      QString::fromLatin1(row.step->titleKey) + "Detail");
        }
        return rows;
    };
    EXPECT_EQ(flat("overwhelmed"),
              QStringList({"0 stepEnvironment", "1 stepComfortAid", "1 stepQuietArea",
                           "0 stepBreathing", "0 stepTinyTask"}));
    EXPECT_EQ(flat("distressed"),
              QStringList({"0 stepSafety", "1 stepNotify", "0 stepGrounding", "0 stepTinyTask"}));
    EXPECT_EQ(flat("good"), QStringList({"0 stepWin", "0 stepNextRoutine"}));
    EXPECT_EQ(flat("frustrated").size(), 3);
    EXPECT_EQ(flat("uncertain").size(), 2);
    // The second argument is the depth given to the top steps, which here start at 2 instead of
    // the default 0.
    EXPECT_EQ(
        core::flattenGuidedSteps(core::guidedStepsFor(core::feelingById("good")), 2).front().depth,
        2);
}

TEST(Feelings, ExerciseStepsDropEmptyParts) {
    // The text splits at the bars into six parts, of which the two empty ones and the one holding
    // a single space are dropped. Parts that stay are not trimmed, so "Hold " keeps its trailing
    // space.
    EXPECT_EQ(core::splitExerciseSteps(QStringLiteral("Breathe in||Hold | |Breathe out|")),
              QStringList({"Breathe in", "Hold ", "Breathe out"}));
    EXPECT_TRUE(core::splitExerciseSteps(QString()).isEmpty());
}

TEST(Feelings, PicturesFollowTheAgeGroupAndGender) {
    const QDate today(2025, 3, 4);
    const struct {
        const char* ageRange;
        const char* dateOfBirth;
        const char* gender;
        const char* path;
    } cases[] = {
        {"child", "", "female", "assets/images/emotions/child-female-uncertain.png"},
        {"teen", "1970-01-01", "male", "assets/images/emotions/teen-male-uncertain.png"},
        {"adult", "2020-01-01", "other", "assets/images/emotions/adult-male-uncertain.png"},
        {"family", "", "female", "assets/images/emotions/adult-female-uncertain.png"},
        {"elder", "2014-03-04", "male", "assets/images/emotions/child-male-uncertain.png"},
        {"", "2013-03-03", "Female", "assets/images/emotions/teen-male-uncertain.png"},
        {"", "", "female", "assets/images/emotions/adult-female-uncertain.png"},
    };
    for (const auto& c : cases) {
        core::PersonalDetails details;
        details.ageRange = QString::fromLatin1(c.ageRange);
        details.dateOfBirth = QString::fromLatin1(c.dateOfBirth);
        details.gender = QString::fromLatin1(c.gender);
        EXPECT_EQ(core::emotionAssetPath(details, core::feelingById("uncertain"), today), c.path)
            << c.ageRange << " " << c.dateOfBirth << " " << c.gender;
    }
}

class WellbeingTest : public AppStateTest {
  protected:
    // A check-in as the check-in screen builds it, at the clock's current moment.
    CheckInEntry checkInNow(const char* stress = "medium", const char* note = "") {
        // The clock is read once, so the id and the creation time describe the same microsecond.
        const qint64 micros = clock.nowMicros();
        return {.id = QString::number(micros),
                .createdAt = core::localTimestamp(micros),
                .moodId = QStringLiteral("frustrated"),
                .energy = QStringLiteral("low"),
                .stress = QString::fromLatin1(stress),
                .sleep = QStringLiteral("sleepGood"),
                .note = QString::fromLatin1(note)};
    }
};

// The calendar day decides which entry is replaced, not the id: the two check-ins are made an hour
// and a microsecond apart and have different ids, yet one remains.
TEST_F(WellbeingTest, ASecondCheckInTheSameDayReplacesTheFirst) {
    load();
    runTask(state->saveCheckIn(checkInNow()));
    clock.advanceMicros(3'600'000'001);
    const CheckInEntry later = checkInNow("high", "Better now");
    runTask(state->saveCheckIn(later));

    ASSERT_EQ(state->checkIns().size(), 1);
    EXPECT_EQ(state->checkIns().front(), later);
    EXPECT_EQ(state->checkIns().front().syncStatus, SyncStatus::synced);
    EXPECT_TRUE(state->syncQueue().isEmpty());  // not linked
    EXPECT_EQ(savedDocument()["checkIns"].size(), 1u);

    // One minute past midnight is already a new day, so this entry is added. It goes to the front,
    // which keeps the list newest first, and the entry of the day before must stay unchanged
    // behind it.
    clock.setLocal(2025, 3, 5, 0, 1);
    runTask(state->saveCheckIn(checkInNow()));
    ASSERT_EQ(state->checkIns().size(), 2);
    EXPECT_EQ(state->checkIns().at(0).day(), "2025-03-05");
    EXPECT_EQ(state->checkIns().at(1), later);
}

// Old entries are dropped during a save as well as by the passing of a load. The aging entry is
// 363 days old at the load on 4 March 2025 and survives it; at the save on 6 March it is exactly
// 365 days old and goes.
TEST_F(WellbeingTest, SavingACheckInAppliesRetention) {
    CheckInEntry aging;
    aging.createdAt = QStringLiteral("2024-03-06T09:00:00.000");
    CheckInEntry recent;
    recent.createdAt = QStringLiteral("2025-02-01T09:00:00.000");
    Json document = Json::object();
    document["checkIns"] = Json::array({aging.toJson(), recent.toJson()});
    load(document);
    ASSERT_EQ(state->checkIns().size(), 2);

    clock.setLocal(2025, 3, 6, 9, 0);
    runTask(state->saveCheckIn(checkInNow()));
    // The size is 2 again because one entry came in and one went out, so the entries themselves
    // have to be checked too.
    ASSERT_EQ(state->checkIns().size(), 2);
    EXPECT_EQ(state->checkIns().at(0).day(), "2025-03-06");
    EXPECT_EQ(state->checkIns().at(1).createdAt, recent.createdAt);
}

// High stress queues a second item besides the check-in. Both ids end in the day, so a later
// check-in that day replaces its queued item instead of adding another.
TEST_F(WellbeingTest, ALinkedCheckInIsQueuedWithItsHighStressEvent) {
    loadLinked();
    const CheckInEntry first = checkInNow("high", "Private words");
    runTask(state->saveCheckIn(first));

    EXPECT_EQ(state->checkIns().front().syncStatus, SyncStatus::pending);
    EXPECT_EQ(queueIds(),
              QStringList({"event:high_stress_checkin:2025-03-04", "checkin:2025-03-04"}));
    const core::SyncQueueItem* item = queued(QStringLiteral("checkin:2025-03-04"));
    EXPECT_EQ(item->type, core::SyncItemType::checkIn);
    // Passing false leaves the private words out: the note key is still sent, but with empty text.
    EXPECT_EQ(item->payload, first.toClinicPayload(false));
    EXPECT_EQ(item->payload["note"], "");
    EXPECT_EQ(item->createdAt, first.createdAt);
    EXPECT_EQ(item->status, SyncStatus::pending);
    EXPECT_EQ(item->attempts, 0);
    EXPECT_EQ(item->lastAttemptAt, "");
    // Comparing the dumped text also fixes the order of the keys. event_type stands before
    // event_data, so they keep the order of insertion and are not sorted.
    EXPECT_EQ(queued(QStringLiteral("event:high_stress_checkin:2025-03-04"))->payload.dump(),
              R"({"client_event_id":"event:high_stress_checkin:2025-03-04",)"
              R"("event_type":"high_stress_checkin","event_data":{"checkin_date":"2025-03-04",)"
              R"("mood":"frustrated"}})");

    clock.advanceMicros(60'000'000);
    const CheckInEntry second = checkInNow("medium");
    runTask(state->saveCheckIn(second));
    // The new check-in takes the place of the queued one and moves to the front. Its medium stress
    // adds no event, but the event queued by the first check-in is not withdrawn.
    EXPECT_EQ(queueIds(),
              QStringList({"checkin:2025-03-04", "event:high_stress_checkin:2025-03-04"}));
    EXPECT_EQ(queued(QStringLiteral("checkin:2025-03-04"))->createdAt, second.createdAt);
}

TEST_F(WellbeingTest, SharedNotesTravelWithTheCheckIn) {
    Json document = Json::object();
    document["shareFreeTextNotes"] = true;
    loadLinked(document);
    runTask(state->saveCheckIn(checkInNow("low", "Shared words")));
    EXPECT_EQ(queued(QStringLiteral("checkin:2025-03-04"))->payload["note"], "Shared words");
}

// The state is linked here, so the empty queue shows that these operations queue nothing by
// themselves, not that there was nowhere to send to.
TEST_F(WellbeingTest, FeelingAndSosAreRecordedButNeverQueued) {
    loadLinked();
    runTask(state->updateFeeling(QStringLiteral("distressed")));
    EXPECT_EQ(state->selectedFeelingId(), "distressed");
    EXPECT_STREQ(state->selectedFeeling().id, "distressed");

    runTask(state->sendSos());
    clock.advanceMicros(5'000'250);
    runTask(state->sendSos());
    // The second call overwrites the first. It comes 5,000,250 microseconds after 10:00:00, hence
    // 10:00:05.000250.
    EXPECT_EQ(state->lastSosAt(), "2025-03-04T10:00:05.000250");
    EXPECT_EQ(savedDocument()["lastSosAt"], "2025-03-04T10:00:05.000250");
    EXPECT_TRUE(state->syncQueue().isEmpty());

    // An unknown id is stored as given, and the fallback to "good" happens only when the feeling
    // is looked up.
    runTask(state->updateFeeling(QStringLiteral("sleepy")));
    EXPECT_EQ(state->selectedFeelingId(), "sleepy");
    EXPECT_STREQ(state->selectedFeeling().id, "good");
}

TEST_F(WellbeingTest, EachCalmExerciseUseIsItsOwnEventWhenLinked) {
    loadLinked();
    clock.advanceMicros(42);
    const qint64 firstUse = clock.nowMicros();
    runTask(state->recordCalmStepUsed(QStringLiteral("exerciseBreathing")));
    // One microsecond is enough to keep the two uses apart, because the event id ends in the
    // moment of use. At an unchanged clock only the exercise would differ, and that is not part of
    // the id.
    clock.advanceMicros(1);
    runTask(state->recordCalmStepUsed(QStringLiteral("exerciseAskHelp")));

    ASSERT_EQ(state->syncQueue().size(), 2);
    const core::SyncQueueItem* first =
        queued(QStringLiteral("event:calm_step_used:%1").arg(firstUse));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->payload["event_data"].dump(),
              R"({"exercise_id":"exerciseBreathing","used_at":"2025-03-04T10:00:00.000042"})");
    // New items go to the front of the queue, so the second use comes first.
    EXPECT_EQ(state->syncQueue().front().payload["event_data"]["exercise_id"], "exerciseAskHelp");
}

TEST_F(WellbeingTest, CalmExerciseUseUnlinkedQueuesNothingButSaves) {
    load();
    // Counted after the load, so that writes made while loading do not enter the comparison.
    const int writes = preferences.writeCount;
    ChangeCounter notified(*state);
    runTask(state->recordCalmStepUsed(QStringLiteral("exerciseBreathing")));
    EXPECT_TRUE(state->syncQueue().isEmpty());
    EXPECT_EQ(preferences.writeCount, writes + 1);
    EXPECT_EQ(notified.count(), 1);
}

TEST_F(WellbeingTest, FirstStartFlagsProfileAndLanguageAreSaved) {
    load();
    runTask(state->completeWelcome());
    EXPECT_EQ(savedDocument()["welcomeCompleted"], true);
    // Finishing the welcome must not accept the privacy terms along with it: the two flags are
    // saved separately.
    EXPECT_EQ(savedDocument()["privacyAccepted"], false);
    runTask(state->acceptPrivacy());
    EXPECT_EQ(savedDocument()["privacyAccepted"], true);

    core::PersonalDetails details;
    details.fullName = QStringLiteral("Zoë");
    details.gender = QStringLiteral("unspecified");
    runTask(state->savePersonalDetails(details));
    EXPECT_EQ(state->personalDetails(), details);
    EXPECT_EQ(savedDocument()["personalDetails"], details.toJson());

    // Codes other than "es", "fr" and "en" become "pt", and case matters, so "EN" does too. The
    // empty code follows "fr" on purpose of the check: a rejected code must give "pt" and not keep
    // the language set before.
    for (const char* code : {"es", "de", "fr", "", "EN", "en"}) {
        runTask(state->setLocale(QString::fromLatin1(code)));
        const QString expected = QStringList({"es", "fr", "en"}).contains(code) ? code : "pt";
        EXPECT_EQ(state->localeCode(), expected) << code;
        EXPECT_EQ(savedDocument()["localeCode"], expected.toStdString()) << code;
    }
}

// Every operation: one notification, after its save; a failed save raises, keeps the change in
// memory and notifies nobody.
class NotifyOnceTest : public WellbeingTest {
  protected:
    // One row of the table: run starts the operation, and changedInMemory tells from the state
    // whether it took effect. A new row's check must be false after loadDay, or it would pass even
    // if the operation did nothing.
    struct Operation {
        const char* name;
        std::function<QCoro::Task<>(core::AppState&)> run;
        std::function<bool(const core::AppState&)> changedInMemory;
        bool linked = false;
    };

    // The checks rest on what loadDay prepares: four tasks with "hygiene" last, so adding gives 5
    // and deleting gives 3, a tick for clearCompleted to remove, and a history entry for
    // resetRoutine to clear. The lambdas capture details and entry by value, because they run
    // after this function has returned.
    std::vector<Operation> operations() {
        core::PersonalDetails details;
        details.fullName = QStringLiteral("Ana");
        const CheckInEntry entry = checkInNow("high");
        return {
            {"completeWelcome", [](auto& s) { return s.completeWelcome(); },
             [](auto& s) { return s.welcomeCompleted(); }},
            {"acceptPrivacy", [](auto& s) { return s.acceptPrivacy(); },
             [](auto& s) { return s.privacyAccepted(); }},
            {"setLocale", [](auto& s) { return s.setLocale("fr"); },
             [](auto& s) { return s.localeCode() == "fr"; }},
            {"toggleTask", [](auto& s) { return s.toggleTask("hygiene"); },
             [](auto& s) { return s.tasks().back().completed; }},
            {"addTask",
             [](auto& s) {
                 return s.addTask({.category = "night",
                                   .customName = "Read",
                                   .scheduleType = "daily",
                                   .time = "22:00"});
             },
             [](auto& s) { return s.routineTaskCount() == 5; }},
            {"updateTask",
             [](auto& s) { return s.updateTask("hygiene", "Teeth", "night", "21:00"); },
             [](auto& s) { return s.tasks().back().customName == "Teeth"; }},
            {"deleteTask", [](auto& s) { return s.deleteTask("hygiene"); },
             [](auto& s) { return s.routineTaskCount() == 3; }},
            {"clearCompleted", [](auto& s) { return s.clearCompleted(); },
             [](auto& s) { return !s.tasks().front().completed; }},
            {"resetRoutine", [](auto& s) { return s.resetRoutine(); },
             [](auto& s) { return s.history().isEmpty(); }},
            {"applyRoutineTemplate",
             [](auto& s) { return s.applyRoutineTemplate(*core::findRoutineTemplate("weekend")); },
             [](auto& s) { return s.tasks().front().id.startsWith("template-weekend-"); }},
            {"saveCheckIn", [entry](auto& s) { return s.saveCheckIn(entry); },
             [](auto& s) { return s.checkIns().size() == 1; }},
            {"updateFeeling", [](auto& s) { return s.updateFeeling("uncertain"); },
             [](auto& s) { return s.selectedFeelingId() == "uncertain"; }},
            {"sendSos", [](auto& s) { return s.sendSos(); },
             [](auto& s) { return !s.lastSosAt().isEmpty(); }},
            // Linked: only then does a used step leave a trace in memory.
            {"recordCalmStepUsed",
             [](auto& s) { return s.recordCalmStepUsed("exerciseBreathing"); },
             [](auto& s) {
                 // The id ends in the moment of use, so only its fixed beginning is compared.
                 return s.syncQueue().size() == 1 &&
                        s.syncQueue().front().id.startsWith("event:calm_step_used:");
             },
             true},
            {"savePersonalDetails", [details](auto& s) { return s.savePersonalDetails(details); },
             [](auto& s) { return s.personalDetails().fullName == "Ana"; }},
        };
    }

    // Yesterday closed with one entry; wake-up ticked today; when linked, an empty queue.
    void loadDay(const Operation& operation) {
        // The old state goes before its store is overwritten. The fresh store also clears
        // failWrites, which the failing test leaves set and which would otherwise break the saves
        // of the next round.
        state.reset();
        preferences = MemoryPreferencesStore{};
        Json document = Json::object();
        document["lastRoutineDate"] = "2025-03-03";
        load(document);
        // Ticked before any linking, so the tick cannot add to the queue, where recordCalmStepUsed
        // expects exactly one item.
        runTask(state->toggleTask("wake-up"));
        if (operation.linked) {
            state.reset();
            loadLinked(savedDocument());
        }
    }
};

TEST_F(NotifyOnceTest, EachOperationNotifiesOnceAfterItsSave) {
    for (const Operation& operation : operations()) {
        loadDay(operation);
        const int writesBefore = preferences.writeCount;
        QList<int> writesWhenNotified;
        // Notes how many writes had happened at each notification, which checks count and order
        // together. With 2 writes before, the list must be [3]: a notification ahead of the save
        // would give [2], and a second one [3, 3].
        QObject::connect(state.get(), &core::AppState::changed,
                         [&] { writesWhenNotified.append(preferences.writeCount); });
        runTask(operation.run(*state));
        SCOPED_TRACE(operation.name);
        // When linked, the upload run that follows (unreachable here) notifies on its own.
        const QList<int> own = operation.linked ? writesWhenNotified.mid(0, 1) : writesWhenNotified;
        EXPECT_EQ(own, QList<int>({writesBefore + 1}));
        EXPECT_TRUE(operation.changedInMemory(*state));
    }
}

TEST_F(NotifyOnceTest, AFailedSaveKeepsTheChangeRaisesAndNotifiesNobody) {
    for (const Operation& operation : operations()) {
        loadDay(operation);
        const QString storedBefore = preferences.values.value(documentKey());
        // Set only after loadDay, which needs working saves to prepare the day.
        preferences.failWrites = true;
        ChangeCounter notified(*state);
        EXPECT_THROW(runTask(operation.run(*state)), std::runtime_error) << operation.name;
        EXPECT_EQ(notified.count(), 0) << operation.name;
        EXPECT_TRUE(operation.changedInMemory(*state)) << operation.name;
        // The stored text must be the same as before, so memory is now ahead of the store.
        EXPECT_EQ(preferences.values.value(documentKey()), storedBefore) << operation.name;
    }
}

}  // namespace
}  // namespace mirelo::test
