/*
 * Runs ClinicLinkService against a local test server and a token store, checking both what goes
 * over the wire and what is stored. Linking goes from input checks to a request, then to reading
 * the answer, and a token is kept only when all of these succeed. The later tests start from the
 * stored token, which decides whether status requests and uploads are sent. The last one adds
 * ProSyncService in front, to follow a queue item through to its request body.
 */
#include <gtest/gtest.h>

#include "clinic/clinic_link_service.h"
#include "clinic/pro_sync_service.h"
#include "core/clinic_exceptions.h"
#include "core/standby_token_store.h"
#include "support/clinic_test_server.h"
#include "support/failure_capture.h"
#include "support/run_task.h"

namespace mirelo::clinic {
namespace {

using core::Json;
using test::caught;
using test::failureOf;
using test::jsonAnswer;
using test::runTask;

// The member order matters: the service is built from the server's address and the token store, so
// both must be declared before it. They are also destroyed after it.
class ClinicLinkServiceTest : public ::testing::Test {
  protected:
    test::ClinicTestServer server;
    core::StandbyTokenStore tokens;
    ClinicLinkService service{std::make_unique<WordPressApiService>(server.baseUrl()), tokens};

    // Gives the same 200 answer to every request, whatever its path. The text is captured by copy,
    // so the handler does not depend on the caller's string.
    void answerLink(const std::string& json) {
        server.respond([json](const test::SeenRequest&) { return jsonAnswer(200, json); });
    }
};

TEST_F(ClinicLinkServiceTest, RefusesBadInputBeforeAnyTrafficInTheOrderAddressCodeConsent) {
    struct Case {
        QString email;
        QString code;
        bool consent;
        const char* refusal;  // a catalogue key, or "consent"
    };
    // Rows with several faults prove the order: an empty address with an empty code and no consent
    // is refused for the address. The code is measured after trimming and needs three characters:
    // "ab" padded with blanks fails, while "abc" gets as far as the consent check.
    const std::vector<Case> cases = {
        {"ana@clinic", "A-77", true, "clinicInvalidEmail"},
        {"ana silva@clinic.pt", "A-77", true, "clinicInvalidEmail"},
        {QStringLiteral("ana\u00A0silva@clinic.pt"), "A-77", true, "clinicInvalidEmail"},
        {"ana@@clinic.pt", "A-77", true, "clinicInvalidEmail"},
        {"ana@clinic@x.pt", "A-77", true, "clinicInvalidEmail"},
        {"@clinic.pt", "A-77", true, "clinicInvalidEmail"},
        {"ana@.pt", "A-77", true, "clinicInvalidEmail"},
        {"ana@clinic.", "A-77", true, "clinicInvalidEmail"},
        {"ana@clinic.pt\n", "", false, "clinicInvalidCode"},  // trimmed, then the code
        {"", "", false, "clinicInvalidEmail"},
        {"a@b.c", "ab", false, "clinicInvalidCode"},
        {"a@b.c", "  ab \t", true, "clinicInvalidCode"},
        {"a@b.c", "abc", false, "consent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.email.toStdString() << " / " << c.code.toStdString()
                                        << " consent: " << c.consent);
        // The task is run inside the lambda, so an exception raised anywhere in the coroutine is
        // captured here and its type can be checked below.
        const std::exception_ptr failure =
            failureOf([&] { runTask(service.linkPatient(c.consent, c.email, c.code)); });
        if (std::string(c.refusal) == "consent") {
            const auto error = caught<core::ClinicConsentRequiredException>(failure);
            ASSERT_TRUE(error);
            EXPECT_STREQ(error->what(), "Clinical data sharing consent is required.");
        } else {
            const auto error = caught<core::ClinicValidationException>(failure);
            ASSERT_TRUE(error) << c.email.toStdString();
            EXPECT_EQ(error->messageKey(), QLatin1String(c.refusal)) << c.email.toStdString();
        }
    }
    // Checked after the loop, so a single request or stored token from any of the cases fails the
    // test.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(tokens.read());
}

TEST_F(ClinicLinkServiceTest, SendsTheAddressTrimmedInLowerCaseAndTheCodeTrimmedThenKeepsTheToken) {
    answerLink(R"({"success":true,"token":"tok-1","patient_id":41,"patient_name":"Ana",)"
               R"("status":"linked","link_id":9})");
    // The address starts with a no-break space and holds an accented capital, so plain ASCII
    // trimming and lowercasing would not be enough. The small letter is the two bytes C3 AD in the
    // expected body.
    const core::ClinicLinkResult result = runTask(service.linkPatient(
        true, QStringLiteral("\u00A0 Ana.Silva@Clínica.PT  "), QStringLiteral(" A-77\t")));

    EXPECT_EQ(result, (core::ClinicLinkResult{.success = true, .token = "tok-1", .patientId = 41}));
    EXPECT_EQ(tokens.read(), QStringLiteral("tok-1"));
    ASSERT_EQ(server.requests().size(), 1u);
    // The body is compared as text, so the order of the keys counts too.
    EXPECT_EQ(server.requests().front().body,
              "{\"email\":\"ana.silva@cl\xC3\xADnica.pt\",\"link_code\":\"A-77\","
              "\"consent_given\":true}");
}

TEST_F(ClinicLinkServiceTest, AnAnswerWithoutSuccessOrTokenFailsTheLinkAndStoresNothing) {
    // Each answer has status 200, so the failure must come from the body. Success has to be the
    // boolean true, not the string "true", and the token must be present and not empty.
    for (const std::string answer : {R"({"success":true,"token":""})", R"({"success":true})",
                                     R"({"success":"true","token":"t"})",
                                     R"({"success":false,"token":"t"})", R"({"token":"t"})"}) {
        answerLink(answer);
        EXPECT_TRUE(caught<core::ClinicLinkFailedException>(failureOf([&] {
            runTask(service.linkPatient(true, "a@b.c", "abc"));
        }))) << answer;
    }
    // An HTTP error is reported differently from a bad body: as an API exception that carries the
    // status code.
    server.respond([](const test::SeenRequest&) { return test::wordpressError(403, "bad_code"); });
    const auto refused = caught<core::WordPressApiException>(
        failureOf([&] { runTask(service.linkPatient(true, "a@b.c", "abc")); }));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 403);
    EXPECT_FALSE(tokens.read());
}

TEST_F(ClinicLinkServiceTest, WithoutATokenNothingIsAskedAndUploadsFailAsTokenMissing) {
    // The first pass has no stored token, the second an empty one, and both must behave alike. The
    // status call then answers "not linked" by itself, while the uploads throw.
    for (const bool emptyTokenStored : {false, true}) {
        if (emptyTokenStored) {
            tokens.save(QString());
        }
        EXPECT_EQ(runTask(service.getCurrentLinkStatus()), core::ClinicLinkStatus::notLinked());
        EXPECT_TRUE(caught<core::ClinicTokenMissingException>(
            failureOf([&] { runTask(service.sendEvent("e", "t", Json::object())); })));
        EXPECT_TRUE(caught<core::ClinicTokenMissingException>(
            failureOf([&] { runTask(service.sendRoutine("r", Json::object(), true)); })));
        EXPECT_TRUE(caught<core::ClinicTokenMissingException>(
            failureOf([&] { runTask(service.sendCheckIn(Json::object())); })));
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ClinicLinkServiceTest, StoredTokenGoesOnTheStatusRequestAndEveryUpload) {
    tokens.save(QStringLiteral("tok-2"));
    // This one answer also serves the three uploads, which need no particular body to succeed.
    answerLink(R"({"linked":true,"patient_id":3})");
    EXPECT_TRUE(runTask(service.getCurrentLinkStatus()).linked);
    runTask(service.sendEvent("e", "t", Json::object()));
    runTask(service.sendRoutine("r", Json::object(), true));
    runTask(service.sendCheckIn(Json::object()));
    const auto seen = server.requests();
    // One status request and three uploads make four. Without this count, the loop below would
    // pass on an empty list.
    ASSERT_EQ(seen.size(), 4u);
    for (const test::SeenRequest& request : seen) {
        EXPECT_EQ(request.header("Authorization"), "Bearer tok-2") << request.path;
    }
}

// How a queue item becomes a request, including payloads a damaged document could hold.
TEST_F(ClinicLinkServiceTest, UploadMappingFillsGapsInTheStoredPayload) {
    tokens.save(QStringLiteral("tok-3"));
    server.respond([](const test::SeenRequest&) { return jsonAnswer(201, "{}"); });
    ProSyncService sync(service);
    struct Case {
        core::SyncItemType type;
        std::string payload;
        std::string path;
        std::string body;
    };
    // Each field is checked by its JSON type and replaced when it does not fit. In the second row
    // the numeric id 5 gives way to the queue item's id, the null type becomes an empty string and
    // the array becomes an empty object. A routine falls back to a default title, empty data and
    // active, even when is_active is the string "false". A check-in is passed on unchanged, extra
    // keys included.
    const std::vector<Case> cases = {
        {core::SyncItemType::event,
         R"({"client_event_id":"event:x:1","event_type":"x","event_data":{"a":1}})", "event",
         R"({"client_event_id":"event:x:1","event_type":"x","event_data":{"a":1}})"},
        {core::SyncItemType::event, R"({"client_event_id":5,"event_type":null,"event_data":[1]})",
         "event", R"({"client_event_id":"item-id","event_type":"","event_data":{}})"},
        {core::SyncItemType::routine,
         R"({"routine_title":"Minha","routine_data":{"tasks":[]},"is_active":false})", "routine",
         R"({"routine_title":"Minha","routine_data":{"tasks":[]},"is_active":false})"},
        {core::SyncItemType::routine,
         R"({"routine_title":3,"routine_data":"x","is_active":"false"})", "routine",
         "{\"routine_title\":\"Rotina di\xC3\xA1ria\",\"routine_data\":{},\"is_active\":true}"},
        {core::SyncItemType::checkIn, R"({"note":"n","checkin_date":"2025-03-04","extra":[1]})",
         "checkin", R"({"note":"n","checkin_date":"2025-03-04","extra":[1]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        core::SyncQueueItem item;
        item.id = QStringLiteral("item-id");
        item.type = c.type;
        item.payload = Json::parse(c.payload);
        runTask(sync.send(item));
        // The server keeps the requests of earlier cases, so the last one belongs to this case.
        const test::SeenRequest request = server.requests().back();
        EXPECT_EQ(request.path, "/wp-json/ov-mirelo/v1/" + c.path);
        EXPECT_EQ(request.body, c.body) << c.payload;
    }
}

}  // namespace
}  // namespace mirelo::clinic
