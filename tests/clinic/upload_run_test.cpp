/*
 * Runs the clinic upload queue against a local test server and a clock the tests move by hand. A
 * test loads a document holding a queue; a run first asks the server's /me path whether the link
 * stands and then sends the queued items in order. The outcome is read from the requests the
 * server saw, from the live state and from the saved document. Loading and recording can start
 * runs of their own, so these have to settle before requests are counted or answers swapped.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/date_keys.h"
#include "support/change_counter.h"
#include "support/failure_capture.h"
#include "support/state_with_clinic_server.h"

namespace mirelo::clinic {
namespace {

using core::Json;
using core::SyncStatus;
using test::jsonAnswer;
using test::kNamespace;
using test::runTask;

// The two builders below describe one check-in in its stored and its queued form, so a test that
// needs them to match has to give both the same createdAt.
class UploadRunTest : public ::testing::Test, protected test::StateWithClinicServer {
  protected:
    static Json checkIn(const std::string& createdAt, const std::string& mood,
                        const std::string& note, const std::string& status) {
        Json entry = Json::object();
        entry["id"] = "c-" + createdAt;
        entry["createdAt"] = createdAt;
        entry["moodId"] = mood;
        entry["energy"] = "low";
        entry["stress"] = "medium";
        entry["sleep"] = "sleepBad";
        entry["note"] = note;
        entry["syncStatus"] = status;
        return entry;
    }

    // Builds the upload form of a check-in, keyed by day: the first ten characters of
    // 2025-03-04T08:00:00 give 2025-03-04 and the id checkin:2025-03-04. Two check-ins of one day
    // therefore share an id. The payload says bad where the stored entry says sleepBad.
    static Json checkInItem(const std::string& createdAt, const std::string& mood,
                            const std::string& note, const std::string& status = "pending",
                            int attempts = 0) {
        const std::string day = createdAt.substr(0, 10);
        Json payload = Json::object();
        payload["client_checkin_id"] = "checkin:" + day;
        payload["checkin_date"] = day;
        payload["mood"] = mood;
        payload["energy"] = "low";
        payload["stress"] = "medium";
        payload["sleep"] = "bad";
        payload["note"] = note;
        return item("checkin:" + day, "checkIn", payload, createdAt, status, attempts);
    }

    std::optional<test::ChangeCounter> changes;

    void countChanges() { changes.emplace(*state); }
};

TEST_F(UploadRunTest, ARefusedItemCountsToFailedAtTheThirdAttemptAndIsStillSent) {
    // The handler given here answers the uploads alone; the link check is answered as linked, so
    // each run gets as far as sending.
    answerLinkedAnd([](const test::SeenRequest&) { return test::wordpressError(500, "down"); });
    // Loading with a queue starts the first run by itself.
    load(linkedDocument(Json::array({checkInItem("2025-03-04T08:00:00", "calm", "")}),
                        Json::array({checkIn("2025-03-04T08:00:00", "calm", "", "pending")})));
    countChanges();
    const QString firstAttemptAt = core::localTimestamp(clock.nowMicros());

    // Indexed by attempt minus one: attempts 1 and 2 leave the item pending, the third turns it to
    // failed, and the fourth shows that a failed item is still sent.
    const std::vector<SyncStatus> expected = {SyncStatus::pending, SyncStatus::pending,
                                              SyncStatus::failed, SyncStatus::failed};
    for (size_t attempt = 1; attempt <= expected.size(); ++attempt) {
        if (attempt > 1) {
            // One minute per turn, so lastAttemptAt ends three minutes after firstAttemptAt; with
            // a still clock the two would be equal.
            clock.advanceMicros(60'000'000);
            changes->clear();
            EXPECT_FALSE(runTask(state->syncNow()));
            EXPECT_EQ(changes->count(), 2) << "one notice when the run starts, one when it ends";
        }
        ASSERT_EQ(state->syncQueue().size(), 1);
        const core::SyncQueueItem& queued = state->syncQueue().front();
        EXPECT_EQ(queued.attempts, static_cast<int>(attempt));
        EXPECT_EQ(queued.status, expected[attempt - 1]);
        EXPECT_EQ(queued.createdAt, QStringLiteral("2025-03-04T08:00:00"));
        EXPECT_EQ(state->checkIns().front().syncStatus, expected[attempt - 1]);
        EXPECT_EQ(server.requestsTo(kNamespace + "/checkin").size(), attempt);
        EXPECT_EQ(savedDocument()["syncQueue"][0]["attempts"], attempt);
    }
    EXPECT_EQ(state->syncQueue().front().lastAttemptAt, core::localTimestamp(clock.nowMicros()));
    EXPECT_NE(state->syncQueue().front().lastAttemptAt, firstAttemptAt);
    // A 500 on an upload says nothing against the token, so the connection stays valid, while the
    // last sync time stays empty because no item got through.
    EXPECT_TRUE(state->clinicConnectionValid());
    EXPECT_EQ(state->clinicLastSyncAt(), QString());

    answerLinkedAnd([](const test::SeenRequest&) { return jsonAnswer(201, "{}"); });
    EXPECT_TRUE(runTask(state->syncNow()));
    EXPECT_TRUE(state->syncQueue().isEmpty());
    EXPECT_EQ(state->checkIns().front().syncStatus, SyncStatus::synced);
    EXPECT_EQ(state->clinicLastSyncAt(), core::localTimestamp(clock.nowMicros()));
    EXPECT_EQ(savedDocument()["clinicLastSyncAt"], state->clinicLastSyncAt().toStdString());
}

TEST_F(UploadRunTest, ARejectedTokenOnTheSecondOfFiveItemsEndsTheRun) {
    for (const int firstStatus : {201, 500}) {
        Json queue = Json::array();
        for (int n = 5; n >= 1; --n) {  // newest first
            queue.push_back(eventItem(std::to_string(n), "2025-03-04T08:0" + std::to_string(n)));
        }
        loadWithoutUploading(linkedDocument(queue));
        answerLinkedAnd([firstStatus](const test::SeenRequest& request) {
            const std::string id = Json::parse(request.body).at("client_event_id");
            if (id == "event:calm_step_used:4") {
                return test::wordpressError(401, "rest_forbidden");
            }
            return jsonAnswer(id == "event:calm_step_used:5" ? firstStatus : 201, "{}");
        });

        // With 201 the run reports true because one item was accepted, even though it then broke
        // off at the rejected token.
        EXPECT_EQ(runTask(state->syncNow()), firstStatus == 201);
        EXPECT_EQ(uploadedIds("/event", "client_event_id"),
                  (std::vector<std::string>{"event:calm_step_used:5", "event:calm_step_used:4"}));
        EXPECT_FALSE(state->clinicConnectionValid());
        std::vector<QString> remaining = {"event:calm_step_used:4", "event:calm_step_used:3",
                                          "event:calm_step_used:2", "event:calm_step_used:1"};
        if (firstStatus != 201) {
            remaining.insert(remaining.begin(), "event:calm_step_used:5");
        }
        EXPECT_EQ(queuedIds(), remaining);
        // Only items that were sent get an attempt booked. After 201 that is just item 4, since 5
        // has left the queue; after 500 both 4 and 5 have one, and 3, 2 and 1 stay at zero.
        for (const core::SyncQueueItem& queued : state->syncQueue()) {
            const bool tried =
                queued.id.endsWith(QLatin1String(":4")) || queued.id.endsWith(QLatin1String(":5"));
            EXPECT_EQ(queued.attempts, tried ? 1 : 0) << queued.id.toStdString();
        }
        EXPECT_EQ(state->syncedEventIds().contains("event:calm_step_used:5"), firstStatus == 201);
    }
}

TEST_F(UploadRunTest, TheLinkCheckDecidesWhetherAnythingIsSent) {
    struct Case {
        test::CannedAnswer me;
        bool validAfter;
    };
    // The first three answers turn the connection invalid: the server says it is not linked, or
    // rejects the token with 401 or 403. The other three give no usable status, which stops the
    // sending but leaves the connection valid.
    const std::vector<Case> cases = {
        {jsonAnswer(200, R"({"linked":false,"status":"revoked"})"), false},
        {test::wordpressError(401, "rest_forbidden"), false},
        {test::wordpressError(403, "rest_forbidden"), false},
        // Only a rejected token says something about the link.
        {test::wordpressError(500, "down"), true},
        {jsonAnswer(200, "<html>maintenance</html>"), true},
        {jsonAnswer(200, "[]"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "me answers " << c.me.status << " " << c.me.body.toStdString());
        server.forget();
        server.respond([&c](const test::SeenRequest& request) {
            return request.path == kNamespace + "/me" ? c.me : jsonAnswer(201, "{}");
        });
        load(linkedDocument());  // nothing queued: no run, and a stored token counts as valid
        ASSERT_TRUE(state->clinicConnectionValid());

        runTask(state->recordCalmStepUsed(QStringLiteral("breathing")));  // starts a run
        settleRuns();
        EXPECT_EQ(state->clinicConnectionValid(), c.validAfter) << c.me.body.toStdString();
        // A second run, asked for by hand. It checks the link anew even when the first one found
        // it invalid, hence two requests to /me and still none to /event.
        EXPECT_FALSE(runTask(state->syncNow()));
        EXPECT_TRUE(server.requestsTo(kNamespace + "/event").empty());
        EXPECT_EQ(server.requestsTo(kNamespace + "/me").size(), 2u);
        EXPECT_EQ(state->syncQueue().size(), 1);
        EXPECT_EQ(savedDocument()["syncQueue"].size(), 1u);
    }
}

TEST_F(UploadRunTest, CallsDuringARunAskForExactlyOneMoreRun) {
    loadWithoutUploading(linkedDocument(Json::array({eventItem("1", "2025-03-04T08:00:00")})));
    server.hold(kNamespace + "/me");
    // A QCoro task starts running when it is called, so the run is already under way here; the
    // task is kept to collect its result after the release.
    QCoro::Task<bool> running = state->syncNow();
    ASSERT_TRUE(test::waitUntil([&] { return server.requests().size() == 1; }));
    ASSERT_TRUE(state->isSyncing());
    // A call during a run returns false at once and only raises a flag. Three calls raise the same
    // flag, so one more run follows, not three.
    for (int call = 0; call < 3; ++call) {
        EXPECT_FALSE(runTask(state->syncNow()));
    }
    EXPECT_TRUE(state->resyncRequested());
    server.release();

    EXPECT_TRUE(runTask(std::move(running)));
    settleRuns();
    // One link check per run. The event went up in the first run, so the second finds an empty
    // queue and sends nothing.
    EXPECT_EQ(server.requestsTo(kNamespace + "/me").size(), 2u);
    EXPECT_EQ(server.requestsTo(kNamespace + "/event").size(), 1u);
    EXPECT_FALSE(state->resyncRequested());
}

// Success and failure are booked against the exact version sent; a newer version queued
// meanwhile keeps its own count and is sent by the next run.
TEST_F(UploadRunTest, AVersionReplacedDuringItsUploadIsNeitherRemovedNorCountedWrongly) {
    for (const int firstVersionStatus : {201, 500}) {
        loadWithoutUploading(
            linkedDocument(Json::array({checkInItem("2025-03-04T08:00:00", "calm", "")}),
                           Json::array({checkIn("2025-03-04T08:00:00", "calm", "", "pending")})));
        // The mood tells the versions apart. The newer one is refused in both passes so that it
        // stays in the queue, where its count can be read.
        answerLinkedAnd([firstVersionStatus](const test::SeenRequest& request) {
            const bool firstVersion = Json::parse(request.body).at("mood") == "calm";
            return firstVersion ? jsonAnswer(firstVersionStatus, "{}")
                                : test::wordpressError(500, "down");
        });
        server.hold(kNamespace + "/checkin");
        QCoro::Task<bool> running = state->syncNow();
        ASSERT_TRUE(test::waitUntil(
            [&] { return server.requestsTo(kNamespace + "/checkin").size() == 1; }));

        clock.advanceMicros(3'600'000'000);  // 10:00, same day
        core::CheckInEntry newer;
        newer.id = QStringLiteral("c-2");
        newer.createdAt = QStringLiteral("2025-03-04T10:00:00");
        newer.moodId = QStringLiteral("happy");
        // The new check-in falls on the same day, so it takes the queue place of
        // checkin:2025-03-04 instead of adding a second item.
        runTask(state->saveCheckIn(newer));
        server.release();

        EXPECT_EQ(runTask(std::move(running)), firstVersionStatus == 201);
        settleRuns();  // the run asked for while the first one was busy
        EXPECT_EQ(uploadedIds("/checkin", "mood"), (std::vector<std::string>{"calm", "happy"}));
        ASSERT_EQ(state->syncQueue().size(), 1);
        const core::SyncQueueItem& left = state->syncQueue().front();
        EXPECT_EQ(left.createdAt, QStringLiteral("2025-03-04T10:00:00"));
        // The one attempt is the newer version's own refusal in the second run. When the old
        // version was refused too, counting that against the newer one would give 2.
        EXPECT_EQ(left.attempts, 1);
        EXPECT_EQ(state->checkIns().front().syncStatus, SyncStatus::pending);
        // Back to 09:00, so the second pass starts from the same time as the first.
        clock.set(test::FakeClock::microsAt(2025, 3, 4, 9));
    }
}

TEST_F(UploadRunTest, UploadedEventsRememberTheLatestTwoHundredIds) {
    Json queue = Json::array();
    // Queued from 201 down to 1 and sent in that order, so 201 is the first id remembered and the
    // one dropped when the last upload makes 201 ids.
    for (int n = 201; n >= 1; --n) {
        queue.push_back(eventItem(std::to_string(n), "2025-03-04T08:00:00"));
    }
    loadWithoutUploading(linkedDocument(queue));
    EXPECT_TRUE(runTask(state->syncNow()));
    EXPECT_TRUE(state->syncQueue().isEmpty());
    ASSERT_EQ(state->syncedEventIds().size(), 200);
    EXPECT_FALSE(state->syncedEventIds().contains(QStringLiteral("event:calm_step_used:201")));
    EXPECT_EQ(state->syncedEventIds().toList().front(), QStringLiteral("event:calm_step_used:200"));
    EXPECT_EQ(state->syncedEventIds().toList().back(), QStringLiteral("event:calm_step_used:1"));
    EXPECT_EQ(savedDocument()["syncedEventIds"].size(), 200u);

    // The forgotten id may be queued again; a remembered one may not.
    server.respond([](const test::SeenRequest&) { return jsonAnswer(200, R"({"linked":false})"); });
    // The event id ends in the clock's microseconds: set to 201 it gives event:calm_step_used:201,
    // which was forgotten and is queued; set to 200 it gives an id still remembered, which is not.
    clock.set(201);
    runTask(state->recordCalmStepUsed(QStringLiteral("breathing")));
    clock.set(200);
    runTask(state->recordCalmStepUsed(QStringLiteral("breathing")));
    settleRuns();
    EXPECT_EQ(queuedIds(), std::vector<QString>{"event:calm_step_used:201"});
}

TEST_F(UploadRunTest, NoteSharingRebuildsTheQueuedCheckInsWithoutStartingAnUpload) {
    // Neither of these two may change: the routine is no check-in, and the orphan is a check-in
    // with no stored entry for its day to rebuild from.
    Json routine = item("routine:daily", "routine", Json::object(), "2025-03-04T07:00:00");
    Json orphan = checkInItem("2025-03-02T08:00:00", "sad", "kept as it was", "failed", 3);
    load(linkedDocument(
        Json::array({checkInItem("2025-03-04T08:00:00", "calm", "", "failed", 3), routine, orphan}),
        Json::array({checkIn("2025-03-04T08:00:00", "calm", "Dormi mal", "failed")})));
    settleRuns();
    server.forget();
    server.respond([](const test::SeenRequest&) { return jsonAnswer(201, "{}"); });
    const core::SyncQueueItem before = state->syncQueue().front();
    const QList<core::SyncQueueItem> others = state->syncQueue().mid(1);
    countChanges();

    runTask(state->setShareFreeTextNotes(true));
    const core::SyncQueueItem shared = state->syncQueue().front();
    EXPECT_EQ(shared.payload["note"], "Dormi mal");
    // The rebuilt item goes from failed back to pending but keeps its 3 attempts and its times, so
    // it is the same item with a new payload and not a fresh one.
    EXPECT_EQ(shared.status, SyncStatus::pending);
    EXPECT_EQ(shared.attempts, before.attempts);
    EXPECT_EQ(shared.lastAttemptAt, before.lastAttemptAt);
    EXPECT_EQ(shared.createdAt, before.createdAt);
    EXPECT_EQ(state->syncQueue().mid(1), others);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_TRUE(savedDocument()["shareFreeTextNotes"].get<bool>());
    EXPECT_EQ(savedDocument()["syncQueue"][0]["payload"]["note"], "Dormi mal");

    runTask(state->setShareFreeTextNotes(false));
    EXPECT_EQ(state->syncQueue().front().payload["note"], "");
    EXPECT_EQ(state->syncQueue().mid(1), others);
    settleRuns();
    EXPECT_TRUE(server.requests().empty());
}

// What the state keeps in these cases is checked against the fake clinic; here, that not one
// request leaves, not even the link check.
TEST_F(UploadRunTest, WithoutLinkOrConsentNothingReachesTheServer) {
    struct Case {
        QString token;
        bool consent;
    };
    for (const Case& c : {Case{QString(), true}, Case{QStringLiteral("tok-1"), false}}) {
        SCOPED_TRACE(testing::Message()
                     << "token: " << c.token.toStdString() << " consent: " << c.consent);
        tokens.clear();
        Json document = linkedDocument();
        document["clinicConsentGranted"] = c.consent;
        load(document, c.token);

        // toggleTask replaces the list, so walk a copy of it.
        const QList<core::TaskItem> tasks = state->tasks();
        for (const core::TaskItem& task : tasks) {
            runTask(state->toggleTask(task.id));
        }
        core::CheckInEntry entry;
        entry.id = QStringLiteral("c-1");
        entry.createdAt = QStringLiteral("2025-03-04T09:00:00");
        entry.stress = QStringLiteral("high");
        runTask(state->saveCheckIn(entry));
        runTask(state->recordCalmStepUsed(QStringLiteral("breathing")));
        runTask(state->syncNow());
        settleRuns();

        EXPECT_TRUE(server.requests().empty());
    }
}

// Which items ticking queues, and that an uploaded completion is not queued again, is checked
// against the fake clinic; here, what goes over the wire.
TEST_F(UploadRunTest, TickingTheLastOpenTaskSendsTheRoutineAndTheDaysCompletionOnce) {
    loadWithoutUploading(linkedDocument());
    // Not linked for now: the ticks fill the queue while no run can send it, so the first accepted
    // run finds the end result of all of them.
    server.respond([](const test::SeenRequest&) { return jsonAnswer(200, R"({"linked":false})"); });
    const QList<core::TaskItem> tasks = state->tasks();
    for (const core::TaskItem& task : tasks) {
        runTask(state->toggleTask(task.id));
    }
    // Off and on again before any upload: only the newer version is sent.
    clock.advanceMicros(1'000'000);
    runTask(state->toggleTask(tasks.front().id));
    runTask(state->toggleTask(tasks.front().id));
    // Runs started by the ticks must end under the old answer; one still open when the answers
    // change could upload early.
    settleRuns();

    const std::string completed = "event:routine_completed:2025-03-04";
    answerLinkedAnd([](const test::SeenRequest&) { return jsonAnswer(201, "{}"); });
    EXPECT_TRUE(runTask(state->syncNow()));
    EXPECT_EQ(uploadedIds("/event", "client_event_id"), std::vector<std::string>{completed});
    EXPECT_EQ(server.requestsTo(kNamespace + "/routine").size(), 1u);

    // Off and on again once uploaded: the routine goes up again, the day's completion does not.
    runTask(state->toggleTask(tasks.front().id));
    runTask(state->toggleTask(tasks.front().id));
    settleRuns();
    // The completion id carries the day, so completing the routine again gives the same id, which
    // was remembered at its upload.
    EXPECT_EQ(uploadedIds("/event", "client_event_id"), std::vector<std::string>{completed});
    // At least two, because off and on each change the routine and may be sent by one run or by
    // two.
    EXPECT_GE(server.requestsTo(kNamespace + "/routine").size(), 2u);
}

}  // namespace
}  // namespace mirelo::clinic
