/*
 * Follows the clinic link through the whole application state: linking, a failed link, linking
 * again and disconnecting. Each test loads a saved document, sets the server's answers, runs the
 * operation and then compares the state, the token store, the saved document and the requests
 * seen. Linking and loading can start an upload run in the background, so tests either wait for it
 * with settleRuns or load without uploading. Checks placed before that wait look at the queue
 * while its items are still pending.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/clinic_exceptions.h"
#include "core/detached_task.h"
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

class ClinicLinkStateTest : public ::testing::Test, protected test::StateWithClinicServer {
  protected:
    // Not linked, with a check-in, an uploaded event remembered and an old server address.
    Json unlinkedDocument() {
        // Starts from the linked document and takes the link fields back, so everything else in
        // it, such as the tasks, stays as in the linked case.
        Json document = linkedDocument();
        document["clinicBaseUrl"] = "https://old.example";
        document["clinicPatientEmail"] = "";
        document["clinicPatientId"] = nullptr;
        document["clinicConsentGranted"] = false;
        document["syncedEventIds"] = Json::array({"event:calm_step_used:1"});
        Json entry = Json::object();
        entry["id"] = "c-1";
        entry["createdAt"] = "2025-03-04T08:00:00";
        document["checkIns"] = Json::array({entry});
        return document;
    }

    // Empty until countChanges is called, so changes made while loading are not counted.
    std::optional<test::ChangeCounter> changes;

    void countChanges() { changes.emplace(*state); }
};

TEST_F(ClinicLinkStateTest, LinkingStoresTheLinkQueuesTheRoutineAndUploadsIt) {
    load(unlinkedDocument(), QString());
    server.respond([](const test::SeenRequest& request) {
        if (request.path == kNamespace + "/link-patient") {
            // The id arrives as 5.0 and must be read as the whole number 5.
            return jsonAnswer(200, R"({"success":true,"token":"tok-new","patient_id":5.0})");
        }
        if (request.path == kNamespace + "/me") {
            return jsonAnswer(200, R"({"linked":true})");
        }
        return jsonAnswer(201, "{}");
    });
    countChanges();

    const core::ClinicLinkResult result = runTask(state->linkClinic(
        true, QStringLiteral("  Ana.Silva@Clinic.PT "), QStringLiteral(" A-77 ")));
    EXPECT_EQ(result,
              (core::ClinicLinkResult{.success = true, .token = "tok-new", .patientId = 5}));
    // The old address in the loaded document must give way to the one the link was made with.
    EXPECT_EQ(state->clinicBaseUrl(), server.baseUrl());
    EXPECT_EQ(state->clinicPatientEmail(), QStringLiteral("ana.silva@clinic.pt"));
    EXPECT_EQ(state->clinicPatientId(), 5);
    EXPECT_TRUE(state->clinicConsentGranted());
    EXPECT_TRUE(state->clinicConnectionActive());
    EXPECT_EQ(tokens.read(), QStringLiteral("tok-new"));
    // linkClinic returns before the upload run is over, so the routine is still in the queue here.
    // It is gone only after settleRuns.
    ASSERT_EQ(queuedIds(), std::vector<QString>{"routine:daily"});
    const Json saved = savedDocument();
    EXPECT_EQ(saved["clinicPatientEmail"], "ana.silva@clinic.pt");
    EXPECT_EQ(saved["syncQueue"][0]["id"], "routine:daily");
    // The token belongs in the token store only: -1 means that the saved document does not contain
    // it.
    EXPECT_EQ(preferences.values.value(documentKey()).indexOf(QLatin1String("tok-new")), -1);

    settleRuns();  // the upload run linking started
    const auto routines = server.requestsTo(kNamespace + "/routine");
    ASSERT_EQ(routines.size(), 1u);
    EXPECT_EQ(routines.front().header("Authorization"), "Bearer tok-new");
    EXPECT_EQ(Json::parse(routines.front().body)["routine_data"]["tasks"].size(), 4u);
    EXPECT_TRUE(state->syncQueue().isEmpty());
    EXPECT_EQ(changes->count(), 3);  // linked, run started, run finished
}

TEST_F(ClinicLinkStateTest, AFailedLinkChangesNothing) {
    load(unlinkedDocument(), QString());
    server.respond([](const test::SeenRequest&) { return test::wordpressError(403, "bad_code"); });
    // Taken before both attempts, so the last comparison covers the refused code as well as the
    // missing consent.
    const Json before = savedDocument();

    const auto refused = test::caught<core::WordPressApiException>(test::failureOf(
        [&] { runTask(state->linkClinic(true, QStringLiteral("a@b.c"), QStringLiteral("abc"))); }));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 403);
    EXPECT_TRUE(test::caught<core::ClinicConsentRequiredException>(test::failureOf([&] {
        runTask(state->linkClinic(false, QStringLiteral("a@b.c"), QStringLiteral("abc")));
    })));
    EXPECT_EQ(server.requests().size(), 1u);  // consent is refused before any traffic

    EXPECT_FALSE(state->clinicLinked());
    EXPECT_FALSE(state->clinicConsentGranted());
    EXPECT_EQ(state->clinicPatientEmail(), QString());
    EXPECT_TRUE(state->syncQueue().isEmpty());
    EXPECT_EQ(tokens.read(), std::nullopt);
    EXPECT_EQ(savedDocument(), before);
}

TEST_F(ClinicLinkStateTest, DisconnectingForgetsTheLinkAndThePendingUploadsButNotTheData) {
    // A linked document in which each thing to be forgotten or kept has a value of its own.
    // Otherwise an untouched default could pass for a cleared field.
    Json document = unlinkedDocument();
    document["clinicPatientEmail"] = "ana@clinic.pt";
    document["clinicPatientId"] = 41;
    document["clinicConsentGranted"] = true;
    document["shareFreeTextNotes"] = true;
    document["clinicLastSyncAt"] = "2025-03-03T20:00:00";
    document["checkIns"][0]["syncStatus"] = "failed";
    server.respond([](const test::SeenRequest&) { return jsonAnswer(200, R"({"linked":false})"); });
    document["syncQueue"] = Json::array({eventItem("2", "2025-03-04T08:00:00")});
    load(document);
    ASSERT_TRUE(state->clinicLinked());
    // A copy taken before disconnecting, to compare with the tasks afterwards.
    const QList<core::TaskItem> tasks = state->tasks();
    countChanges();

    runTask(state->disconnectClinic());
    EXPECT_EQ(tokens.read(), std::nullopt);
    EXPECT_FALSE(state->clinicLinked());
    EXPECT_EQ(state->clinicPatientEmail(), QString());
    EXPECT_EQ(state->clinicPatientId(), std::nullopt);
    EXPECT_FALSE(state->clinicConsentGranted());
    EXPECT_FALSE(state->clinicConnectionValid());
    EXPECT_TRUE(state->syncQueue().isEmpty());
    ASSERT_EQ(state->checkIns().size(), 1);
    // It was loaded as failed. With the queue emptied, no upload is left for it, and it must no
    // longer show as failed.
    EXPECT_EQ(state->checkIns().front().syncStatus, SyncStatus::synced);
    // All the fields above are cleared under a single notification, so listeners do not see a
    // half-removed link.
    EXPECT_EQ(changes->count(), 1);

    // From here on, what must survive: the tasks, the choice to share notes, the last sync time,
    // the server address and the ids of events already uploaded.
    EXPECT_EQ(state->tasks(), tasks);
    EXPECT_TRUE(state->shareFreeTextNotes());
    EXPECT_EQ(state->clinicLastSyncAt(), QStringLiteral("2025-03-03T20:00:00"));
    EXPECT_EQ(state->clinicBaseUrl(), server.baseUrl());
    EXPECT_TRUE(state->syncedEventIds().contains(QStringLiteral("event:calm_step_used:1")));
    const Json saved = savedDocument();
    EXPECT_TRUE(saved["syncQueue"].empty());
    EXPECT_EQ(saved["clinicPatientId"], nullptr);
    EXPECT_EQ(saved["syncedEventIds"], Json::array({"event:calm_step_used:1"}));
}

// Linked as patient 41 with two uploads waiting; the link's first run was told "not linked".
class RelinkTest : public ClinicLinkStateTest,
                   public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// The parameter pairs the server's link answer with whether it names the patient already linked,
// number 41.
TEST_P(RelinkTest, OnlyTheSamePatientKeepsThePendingUploads) {
    const auto& [answer, samePatient] = GetParam();
    loadWithoutUploading(linkedDocument(Json::array(
        {eventItem("2", "2025-03-04T08:00:00"), eventItem("3", "2025-03-04T08:05:00")})));
    ASSERT_EQ(state->syncQueue().size(), 2);
    const std::string linked = answer;
    // The new token belongs to the patient the link named.
    Json me = Json{{"linked", true}};
    // When the link answer names no patient, the status answer names none either, so the two never
    // contradict each other.
    if (const Json link = Json::parse(linked); link.contains("patient_id")) {
        me["patient_id"] = link["patient_id"];
    }
    // Replaces the earlier answers, so from here on the link is confirmed and uploads are
    // accepted.
    server.respond([linked, me](const test::SeenRequest& request) {
        if (request.path == kNamespace + "/link-patient") {
            return jsonAnswer(200, linked);
        }
        if (request.path == kNamespace + "/me") {
            return jsonAnswer(200, me.dump());
        }
        return jsonAnswer(201, "{}");
    });

    runTask(state->linkClinic(true, QStringLiteral("ana@clinic.pt"), QStringLiteral("C-1")));
    if (!samePatient) {
        EXPECT_EQ(queuedIds(), std::vector<QString>{"routine:daily"});  // dropped before any run
    }
    settleRuns();
    EXPECT_EQ(server.requestsTo(kNamespace + "/routine").size(), 1u);
    // The routine is sent once in each case, but the two waiting events go out only for patient
    // 41.
    EXPECT_EQ(server.requestsTo(kNamespace + "/event").size(), samePatient ? 2u : 0u);
    EXPECT_TRUE(state->syncQueue().isEmpty());
}

// The same id keeps the queue and another id drops it. A missing id also drops it, since nothing
// shows that the patient is the same.
INSTANTIATE_TEST_SUITE_P(
    Answers, RelinkTest,
    ::testing::Values(std::pair{R"({"success":true,"token":"tok-2","patient_id":41})", true},
                      std::pair{R"({"success":true,"token":"tok-2","patient_id":77})", false},
                      std::pair{R"({"success":true,"token":"tok-2"})", false}));

TEST_F(ClinicLinkStateTest, DisconnectingDuringAnUploadSendsNothingAfterIt) {
    loadWithoutUploading(linkedDocument(Json::array(
        {eventItem("2", "2025-03-04T08:00:00"), eventItem("3", "2025-03-04T08:05:00")})));
    // Holds back the answer to the first event, which keeps the upload run in flight with the
    // second event still queued.
    server.hold(kNamespace + "/event");
    core::startDetached(state->syncNow(), "upload");
    ASSERT_TRUE(
        test::waitUntil([this] { return server.requestsTo(kNamespace + "/event").size() == 1; }));

    bool disconnected = false;
    // The state and the flag are passed as parameters, not captured. The lambda object is gone
    // after this statement, while the coroutine goes on, and captures would be left dangling.
    auto disconnecting = [](core::AppState& linkedState, bool& done) -> QCoro::Task<> {
        co_await linkedState.disconnectClinic();
        done = true;
    }(*state, disconnected);
    // The token stays until the item in flight has its answer.
    QTest::qWait(50);
    EXPECT_FALSE(disconnected);
    EXPECT_EQ(tokens.read(), QStringLiteral("tok-1"));

    server.release();
    ASSERT_TRUE(test::waitUntil([&] { return disconnected; }));
    EXPECT_FALSE(state->isSyncing());
    EXPECT_FALSE(state->clinicLinked());
    EXPECT_TRUE(state->syncQueue().isEmpty());
    // Two events were queued but only the one in flight was sent: the run must not go on to the
    // second after its answer.
    EXPECT_EQ(server.requestsTo(kNamespace + "/event").size(), 1u);
}

}  // namespace
}  // namespace mirelo::clinic
