// Which patient a run may upload to, the upload run as an outbox, and retries by themselves.
#include <gtest/gtest.h>

#include <optional>

#include "app_state_fixture.h"
#include "core/clinic_exceptions.h"
#include "core/upload_backoff.h"
#include "support/fake_retry_alarm.h"
#include "support/queued_event_json.h"

namespace mirelo::test {
namespace {

using core::Json;
using std::chrono::milliseconds;
using std::chrono::minutes;

// A minute at the top of its spread.
const milliseconds kLongestFirstWait = milliseconds(minutes(1)) * 11 / 10;

// Adds a retry alarm that a test rings by hand to the app state fixture, along with helpers that
// prepare a linked document with events waiting for upload.
class UploadOutboxTest : public AppStateTest {
  protected:
    core::AppState& newAlarmedState() {
        return buildState({.clinic = &gateways,
                           .defaultClinicBaseUrl = QString::fromLatin1(kBaseUrl),
                           .retryAlarm = &alarm});
    }

    // The key also becomes the last digit of the seconds, so it has to be a single digit: "2"
    // gives 08:00:02.000. Higher keys are therefore later events.
    static Json eventItem(const std::string& key) {
        return queuedCalmStepEvent(key, "2025-03-04T08:00:0" + key + ".000");
    }

    // Linked as Ana, patient 41, with events 1 to `count` waiting. The run that loading starts
    // finds the server unreachable, so nothing is sent yet and a first retry is planned; the
    // server answers from then on.
    core::AppState& loadWaiting(int count, std::optional<qint64> patientId = 41) {
        Json queue = Json::array();
        for (int n = 1; n <= count; ++n) {
            queue.push_back(eventItem(std::to_string(n)));
        }
        Json document = Json::object();
        document["clinicPatientEmail"] = "ana@clinic.pt";
        // Left out when empty, which gives a document that knows its patient by address only.
        if (patientId) {
            document["clinicPatientId"] = *patientId;
        }
        document["clinicConsentGranted"] = true;
        document["syncQueue"] = queue;
        tokens.save(QStringLiteral("token-1"));
        storeDocument(document);
        newAlarmedState();
        // Has to come before loading, because loading starts a run that would otherwise send the
        // queue at once.
        serverUnreachable();
        loadState();
        // The run must be over before the server's handler is removed; a run still under way could
        // reach the server and upload.
        EXPECT_TRUE(waitUntil([this] { return !state->isSyncing(); }));
        server.onValidate = nullptr;
        // Drops the call made during loading, so that a test counts only its own.
        server.validateCalls = 0;
        return *state;
    }

    // Reads the stored document rather than the queue in memory, so it shows what would survive a
    // restart.
    QStringList savedQueueIds() const {
        QStringList ids;
        const Json saved = savedDocument();
        for (const Json& item : saved["syncQueue"]) {
            ids.append(QString::fromStdString(item["id"].get<std::string>()));
        }
        return ids;
    }

    FakeRetryAlarm alarm;
};

TEST_F(UploadOutboxTest, ATokenInTheSecretStoreIsNoLinkForADocumentThatNeverLinked) {
    // Another data folder's token, or one a disconnect could not remove.
    tokens.save(QStringLiteral("someone-elses"));
    Json document = Json::object();
    document["clinicConsentGranted"] = true;
    document["syncQueue"] = Json::array({eventItem("1")});
    const core::AppState& loaded = load(document);

    // The document holds neither a patient address nor a number, so the token alone makes no link,
    // even with consent given and an event waiting.
    EXPECT_FALSE(loaded.clinicLinked());
    EXPECT_FALSE(loaded.clinicConnectionValid());
    EXPECT_EQ(server.validateCalls, 0);
    EXPECT_TRUE(server.sent.isEmpty());
    // Not this folder's to remove.
    EXPECT_EQ(tokens.read(), QStringLiteral("someone-elses"));
}

TEST_F(UploadOutboxTest, AStatusAnswerForAnotherPatientStopsTheRunBeforeAnyUpload) {
    const struct {
        const char* name;
        std::optional<qint64> keptId;
        std::optional<qint64> answeredId;
        const char* answeredEmail;
        bool sends;
    } cases[] = {
        {"another number", 41, 42, "", false},
        {"another number, same address", 41, 42, "ana@clinic.pt", false},
        {"no number kept, another address", std::nullopt, 42, "bob@clinic.pt", false},
        {"the same number", 41, 41, "", true},
        {"no number kept, the same address", std::nullopt, 42, " Ana@Clinic.pt", true},
        {"an answer that names nobody", 41, std::nullopt, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.reset();
        server = FakeClinicServer{};
        alarm = FakeRetryAlarm{};
        loadWaiting(2, c.keptId);
        server.mePatientId = c.answeredId;
        server.mePatientEmail = QString::fromLatin1(c.answeredEmail);

        EXPECT_EQ(runTask(state->syncNow()), c.sends);
        EXPECT_EQ(server.sent.size(), c.sends ? 2 : 0);
        EXPECT_EQ(state->clinicConnectionValid(), c.sends);
        if (!c.sends) {
            // Kept for a renewed link, and nothing retries until then.
            EXPECT_EQ(savedQueueIds(),
                      QStringList({"event:calm_step_used:1", "event:calm_step_used:2"}));
            EXPECT_FALSE(alarm.active);
            // A new event would normally start a run by itself; after the mismatch it must neither
            // send anything nor set the alarm.
            runTask(state->recordCalmStepUsed(QStringLiteral("exerciseBreathing")));
            EXPECT_TRUE(server.sent.isEmpty());
            EXPECT_FALSE(alarm.active);
        }
    }
}

TEST_F(UploadOutboxTest, EachUploadIsSavedBeforeTheNextRequestGoesOut) {
    loadWaiting(3);
    QList<QStringList> savedBeforeEachSend;
    QList<QStringList> uploadedBeforeEachSend;
    // Called while a request goes out, so each snapshot shows what storage held at that moment.
    server.onSend = [&](const core::SyncQueueItem&) {
        savedBeforeEachSend.append(savedQueueIds());
        QStringList uploaded;
        const Json saved = savedDocument();
        for (const Json& id : saved["syncedEventIds"]) {
            uploaded.append(QString::fromStdString(id.get<std::string>()));
        }
        uploadedBeforeEachSend.append(uploaded);
    };

    EXPECT_TRUE(runTask(state->syncNow()));

    const QString e1 = "event:calm_step_used:1", e2 = "event:calm_step_used:2",
                  e3 = "event:calm_step_used:3";
    // Before the second request, event 1 has already moved from the saved queue to the saved
    // uploaded ids. Saving only at the end of the run would show all three events in each
    // snapshot, and a quit in between would send some of them twice.
    EXPECT_EQ(savedBeforeEachSend, (QList<QStringList>{{e1, e2, e3}, {e2, e3}, {e3}}));
    EXPECT_EQ(uploadedBeforeEachSend, (QList<QStringList>{{}, {e1}, {e1, e2}}));
    EXPECT_TRUE(savedQueueIds().isEmpty());
    EXPECT_FALSE(savedDocument()["clinicLastSyncAt"].get<std::string>().empty());
}

TEST_F(UploadOutboxTest, QuittingLetsTheItemInFlightFinishAndSendsNothingAfter) {
    loadWaiting(3);
    // The quit is requested from inside the first send, while that item is still in flight. The
    // task is kept here and awaited only after the run, since waiting for it inside the handler
    // would block the send it waits for.
    std::optional<QCoro::Task<>> finishing;
    server.onSend = [&](const core::SyncQueueItem&) {
        if (!finishing) {
            finishing.emplace(state->finishUploadsForQuit());
        }
    };

    runTask(state->syncNow());
    runTask(std::move(*finishing));

    EXPECT_EQ(server.sent.size(), 1);
    EXPECT_EQ(savedQueueIds(), QStringList({"event:calm_step_used:2", "event:calm_step_used:3"}));
    EXPECT_FALSE(state->isSyncing());
    EXPECT_FALSE(alarm.active);
    // Nothing starts afterwards either.
    runTask(state->recordCalmStepUsed(QStringLiteral("exerciseBreathing")));
    EXPECT_EQ(server.sent.size(), 1);
}

TEST_F(UploadOutboxTest, FailedUploadsAreRetriedAfterAWaitThatDoublesUpToAnHour) {
    loadWaiting(2);
    serverUnreachable();

    // Doubling 32 minutes would give 64, so the seventh wait is held at 60 and stays there.
    const minutes expected[] = {minutes(1),  minutes(2),  minutes(4),  minutes(8),
                                minutes(16), minutes(32), minutes(60), minutes(60)};
    for (size_t n = 0; n < std::size(expected); ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(alarm.active);
        // loadWaiting() has already planned the first retry, so round n starts with n + 1 recorded
        // delays, the newest at index n.
        ASSERT_EQ(alarm.delays.size(), n + 1);
        const milliseconds nominal = expected[n];
        // Spread by a tenth either way.
        EXPECT_GE(alarm.delays[n], nominal * 9 / 10);
        EXPECT_LE(alarm.delays[n], nominal * 11 / 10);
        const int validated = server.validateCalls;
        // Ringing starts one run, which fails again and records the delay that the next round
        // checks.
        alarm.ring();
        EXPECT_TRUE(waitUntil([&] { return !state->isSyncing(); }));
        EXPECT_EQ(server.validateCalls, validated + 1);
    }

    // "Sync now" starts the wait over.
    runTask(state->syncNowByRequest());
    // The first wait is at most 66 seconds, while the second is at least 108, so this limit tells
    // a fresh start from a continued series.
    EXPECT_LE(alarm.delays.back(), kLongestFirstWait);

    // A success starts it over too, and an empty queue leaves nothing to wait for.
    server.onValidate = nullptr;
    // Event 1 gets through and event 2 fails, so the run has a success and still leaves something
    // to retry. Without the reset the next wait would be the second step and exceed the limit.
    server.onSend = [&](const core::SyncQueueItem& item) {
        if (item.id.endsWith(":2")) {
            throw std::runtime_error("refused for a while");
        }
    };
    alarm.ring();
    EXPECT_TRUE(waitUntil([&] { return !state->isSyncing(); }));
    EXPECT_LE(alarm.delays.back(), kLongestFirstWait);
    server.onSend = nullptr;
    alarm.ring();
    EXPECT_TRUE(waitUntil([&] { return !state->isSyncing(); }));
    EXPECT_TRUE(state->syncQueue().isEmpty());
    EXPECT_FALSE(alarm.active);
}

TEST_F(UploadOutboxTest, ARefusedTokenStopsRetriesUntilThePersonLinksAgain) {
    loadWaiting(2);
    // A 401 answer counts as a refused token, unlike the plain runtime errors in the other tests,
    // which lead to a retry.
    server.onSend = [](const core::SyncQueueItem&) { throw core::WordPressApiException(401); };
    EXPECT_FALSE(runTask(state->syncNow()));
    EXPECT_FALSE(alarm.active);

    // A later run still asks the server, but still no retry is planned.
    server.onSend = [](const core::SyncQueueItem&) { throw std::runtime_error("down"); };
    runTask(state->syncNowByRequest());
    EXPECT_FALSE(alarm.active);

    // The same patient number as in the loaded document, so the waiting events still belong to the
    // linked patient.
    server.linkResult.patientId = 41;
    runTask(state->linkClinic(true, QStringLiteral("ana@clinic.pt"), QStringLiteral("code-1")));
    // The send handler still throws, so the run after linking fails and plans a retry again. Both
    // conditions are needed, as isSyncing() may also be false before that run has begun.
    EXPECT_TRUE(waitUntil([&] { return !state->isSyncing() && alarm.active; }));
    EXPECT_LE(alarm.delays.back(), kLongestFirstWait);
}

TEST(UploadBackoff, DoublesFromAMinuteToAnHourWithinItsSpread) {
    // The draws stand for the low end, the middle and nearly the high end of the random range, so
    // the limits are tested without real randomness.
    for (const double draw : {0.0, 0.5, 0.999}) {
        core::UploadBackoff backoff([draw] { return draw; });
        milliseconds nominal = minutes(1);
        for (int n = 0; n < 10; ++n) {
            const milliseconds wait = backoff.next();
            EXPECT_GE(wait, nominal * 9 / 10);
            EXPECT_LE(wait, nominal * 11 / 10);
            // Follows the expected series beside the real one: 1, 2, 4, 8, 16, 32, then 60 for the
            // remaining rounds.
            nominal = std::min<milliseconds>(nominal * 2, minutes(60));
        }
        backoff.reset();
        // After ten waits the series stands at an hour, so a value within the first step's limit
        // can only come from the reset.
        EXPECT_LE(backoff.next(), kLongestFirstWait);
    }
}

}  // namespace
}  // namespace mirelo::test
