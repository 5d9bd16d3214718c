#include <gtest/gtest.h>

#include "clinic/failure_capture.h"
#include "clinic/state_with_clinic_server.h"
#include "core/clinic_exceptions.h"

namespace mirelo::clinic {
namespace {

using core::Json;
using core::SyncStatus;
using test::awaitTask;
using test::jsonAnswer;
using test::kNamespace;

class ClinicLinkStateTest : public ::testing::Test, protected test::StateWithClinicServer {
  protected:
    // Not linked, with a check-in, an uploaded event remembered and an old server address.
    Json unlinkedDocument() {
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

    int changes = 0;

    void countChanges() {
        QObject::connect(state.get(), &core::AppState::changed, [this] { ++changes; });
    }
};

TEST_F(ClinicLinkStateTest, LinkingStoresTheLinkQueuesTheRoutineAndUploadsIt) {
    load(unlinkedDocument(), QString());
    server.respond([](const test::SeenRequest& request) {
        if (request.path == kNamespace + "/link-patient") {
            return jsonAnswer(200, R"({"success":true,"token":"tok-new","patient_id":5.0})");
        }
        if (request.path == kNamespace + "/me") {
            return jsonAnswer(200, R"({"linked":true})");
        }
        return jsonAnswer(201, "{}");
    });
    countChanges();

    const core::ClinicLinkResult result = awaitTask(state->linkClinic(
        true, QStringLiteral("  Ana.Silva@Clinic.PT "), QStringLiteral(" A-77 ")));
    EXPECT_EQ(result,
              (core::ClinicLinkResult{.success = true, .token = "tok-new", .patientId = 5}));
    EXPECT_EQ(state->clinicBaseUrl(), server.baseUrl());
    EXPECT_EQ(state->clinicPatientEmail(), QStringLiteral("ana.silva@clinic.pt"));
    EXPECT_EQ(state->clinicPatientId(), 5);
    EXPECT_TRUE(state->clinicConsentGranted());
    EXPECT_TRUE(state->clinicConnectionActive());
    EXPECT_EQ(tokens.read(), QStringLiteral("tok-new"));
    ASSERT_EQ(queuedIds(), std::vector<QString>{"routine:daily"});
    const Json saved = savedDocument();
    EXPECT_EQ(saved["clinicPatientEmail"], "ana.silva@clinic.pt");
    EXPECT_EQ(saved["syncQueue"][0]["id"], "routine:daily");
    EXPECT_EQ(preferences.values.value(documentKey()).indexOf(QLatin1String("tok-new")), -1);

    settleRuns();  // the upload run linking started
    const auto routines = server.requestsTo(kNamespace + "/routine");
    ASSERT_EQ(routines.size(), 1u);
    EXPECT_EQ(routines.front().header("Authorization"), "Bearer tok-new");
    EXPECT_EQ(Json::parse(routines.front().body)["routine_data"]["tasks"].size(), 4u);
    EXPECT_TRUE(state->syncQueue().isEmpty());
    EXPECT_EQ(changes, 3);  // linked, run started, run finished
}

TEST_F(ClinicLinkStateTest, AFailedLinkChangesNothing) {
    load(unlinkedDocument(), QString());
    server.respond([](const test::SeenRequest&) { return test::wordpressError(403, "bad_code"); });
    const Json before = savedDocument();

    const auto refused = test::caught<core::WordPressApiException>(test::failureOf([&] {
        awaitTask(state->linkClinic(true, QStringLiteral("a@b.c"), QStringLiteral("abc")));
    }));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 403);
    EXPECT_TRUE(test::caught<core::ClinicConsentRequiredException>(test::failureOf([&] {
        awaitTask(state->linkClinic(false, QStringLiteral("a@b.c"), QStringLiteral("abc")));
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
    const QList<core::TaskItem> tasks = state->tasks();
    countChanges();

    awaitTask(state->disconnectClinic());
    EXPECT_EQ(tokens.read(), std::nullopt);
    EXPECT_FALSE(state->clinicLinked());
    EXPECT_EQ(state->clinicPatientEmail(), QString());
    EXPECT_EQ(state->clinicPatientId(), std::nullopt);
    EXPECT_FALSE(state->clinicConsentGranted());
    EXPECT_FALSE(state->clinicConnectionValid());
    EXPECT_TRUE(state->syncQueue().isEmpty());
    ASSERT_EQ(state->checkIns().size(), 1);
    EXPECT_EQ(state->checkIns().front().syncStatus, SyncStatus::synced);
    EXPECT_EQ(changes, 1);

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

}  // namespace
}  // namespace mirelo::clinic
