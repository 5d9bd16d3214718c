/*
 * Pins down what the WordPress client sends and how it turns answers into results or exceptions,
 * using an HTTP server on the local machine. A test installs an answer with respond, drives the
 * coroutine to its end with runTask and reads back the requests that arrived; failureOf and caught
 * pick out the thrown type. Failures are told apart by kind: transport trouble, a status outside
 * 2xx, an oversized or undecodable body, text that is no JSON, JSON that is no object, and a field
 * of the wrong type. Uploads accept an empty answer, while link and status requests need a JSON
 * object.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "clinic/answer_text.h"
#include "clinic/clinic_transport_exceptions.h"
#include "clinic/wordpress_api_service.h"
#include "core/clinic_exceptions.h"
#include "support/clinic_test_server.h"
#include "support/failure_capture.h"
#include "support/run_task.h"

namespace mirelo::clinic {
namespace {

using core::Json;
using test::CannedAnswer;
using test::caught;
using test::ClinicTestServer;
using test::failureOf;
using test::jsonAnswer;
using test::runTask;

// The parser error test cuts this value short inside a broken answer and searches the message for
// its first characters, so a change here has to be made there too.
const QString kToken = QStringLiteral("tok-7f3a-secret");

class WordPressApiServiceTest : public ::testing::Test {
  protected:
    ClinicTestServer server;
    // Declared after server because its initialiser reads the server's address; members are built
    // in declaration order and destroyed in reverse.
    WordPressApiService api{server.baseUrl()};

    test::SeenRequest onlyRequest() {
        const auto seen = server.requests();
        EXPECT_EQ(seen.size(), 1u);
        return seen.empty() ? test::SeenRequest{} : seen.front();
    }
};

TEST_F(WordPressApiServiceTest, LinkRequestIsAnUnauthenticatedJsonPostWithKeysInOrder) {
    server.respond([](const test::SeenRequest&) {
        return jsonAnswer(200, R"({"success":true,"token":"t1","patient_id":7})");
    });
    const core::ClinicLinkResult result =
        runTask(api.linkPatient(QStringLiteral("ana@clinic.pt"), QStringLiteral("A-77")));

    EXPECT_EQ(result, (core::ClinicLinkResult{.success = true, .token = "t1", .patientId = 7}));
    const test::SeenRequest request = onlyRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/wp-json/ov-mirelo/v1/link-patient");
    EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_FALSE(request.hasHeader("Authorization"));
    // Compared as text so that key order counts too. Consent is not an argument of linkPatient;
    // the client adds it as true by itself.
    EXPECT_EQ(request.body, R"({"email":"ana@clinic.pt","link_code":"A-77","consent_given":true})");
}

TEST_F(WordPressApiServiceTest, StatusRequestIsABearerGetWithoutBodyOrContentType) {
    server.respond([](const test::SeenRequest&) {
        return jsonAnswer(200, R"({"linked":true,"patient_id":12.9,"patient_name":"Ana",)"
                               R"("clinic":"Orvane Porto","status":"active"})");
    });
    const core::ClinicLinkStatus status = runTask(api.me(kToken));

    EXPECT_EQ(status, (core::ClinicLinkStatus{.linked = true,
                                              .patientId = 12,
                                              .patientName = "Ana",
                                              .clinic = "Orvane Porto",
                                              .status = "active"}));
    const test::SeenRequest request = onlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/wp-json/ov-mirelo/v1/me");
    EXPECT_EQ(request.header("Authorization"), "Bearer " + kToken.toStdString());
    EXPECT_FALSE(request.hasHeader("Content-Type"));
    EXPECT_TRUE(request.body.empty());
}

TEST_F(WordPressApiServiceTest, UploadsSendTheirBodiesAsUtf8WithTheBearerHeader) {
    server.respond(
        [](const test::SeenRequest&) { return CannedAnswer{.status = 204, .body = {}}; });
    Json eventData = Json::object();
    eventData["routine_date"] = "2025-03-04";
    eventData["task_count"] = 4;
    runTask(api.sendEvent(QStringLiteral("event:routine_completed:2025-03-04"),
                          QStringLiteral("routine_completed"), eventData, kToken));
    Json routineData = Json::object();
    routineData["updated_at"] = "2025-03-04T08:00:00";
    runTask(api.sendRoutine(QStringLiteral("Rotina diária"), routineData, false, kToken));
    // The note goes in before the date, and the expected body below has the same order: keys are
    // sent as inserted, not sorted.
    Json checkIn = Json::object();
    checkIn["client_checkin_id"] = "checkin:2025-03-04";
    checkIn["note"] = "Dormi mal, ação";
    checkIn["checkin_date"] = "2025-03-04";
    runTask(api.sendCheckIn(checkIn, kToken));

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].path, "/wp-json/ov-mirelo/v1/event");
    EXPECT_EQ(seen[0].body, R"({"client_event_id":"event:routine_completed:2025-03-04",)"
                            R"("event_type":"routine_completed",)"
                            R"("event_data":{"routine_date":"2025-03-04","task_count":4}})");
    EXPECT_EQ(seen[1].path, "/wp-json/ov-mirelo/v1/routine");
    // Accented letters travel as raw UTF-8 bytes, C3 A1 for á, and not as JSON escapes.
    EXPECT_EQ(seen[1].body,
              "{\"routine_title\":\"Rotina di\xC3\xA1ria\",\"routine_data\":"
              "{\"updated_at\":\"2025-03-04T08:00:00\"},\"is_active\":false}");
    EXPECT_EQ(seen[2].path, "/wp-json/ov-mirelo/v1/checkin");
    EXPECT_EQ(seen[2].body,
              "{\"client_checkin_id\":\"checkin:2025-03-04\",\"note\":\"Dormi mal, "
              "a\xC3\xA7\xC3\xA3o\",\"checkin_date\":\"2025-03-04\"}");
    for (const test::SeenRequest& request : seen) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.header("Authorization"), "Bearer " + kToken.toStdString());
        EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
    }
}

TEST(WordPressApiServiceAddress, DropsEveryTrailingSlashAndKeepsInnerOnes) {
    ClinicTestServer server;
    // The suffix is put after the server address. All three slashes of the third case are dropped,
    // while the double slash inside /clinic//site/ survives, because it is part of the site's own
    // path.
    const std::vector<std::pair<QString, std::string>> cases = {
        {"", "/wp-json/ov-mirelo/v1/me"},
        {"/", "/wp-json/ov-mirelo/v1/me"},
        {"///", "/wp-json/ov-mirelo/v1/me"},
        {"/clinic//site/", "/clinic//site/wp-json/ov-mirelo/v1/me"},
    };
    for (const auto& [suffix, path] : cases) {
        WordPressApiService api(server.baseUrl() + suffix);
        runTask(api.me(kToken));
        EXPECT_EQ(server.requests().back().path, path) << suffix.toStdString();
    }
}

// Every request checks the status the same way; the token never shows in what is thrown.
TEST_F(WordPressApiServiceTest, StatusOutside2xxIsAnApiErrorWithThatCode) {
    for (const int status : {300, 304, 400, 401, 403, 404, 409, 500, 503}) {
        server.respond(
            [status](const test::SeenRequest&) { return test::wordpressError(status, "refused"); });
        const std::vector<std::function<void()>> calls = {
            [&] { runTask(api.me(kToken)); },
            [&] { runTask(api.linkPatient("a@b.c", "abc")); },
            [&] { runTask(api.sendEvent("e", "t", Json::object(), kToken)); },
            [&] { runTask(api.sendRoutine("r", Json::object(), true, kToken)); },
            [&] { runTask(api.sendCheckIn(Json::object(), kToken)); },
        };
        for (const auto& call : calls) {
            SCOPED_TRACE(testing::Message() << "call " << &call - calls.data());
            const auto error = caught<core::WordPressApiException>(failureOf(call));
            ASSERT_TRUE(error) << status;
            EXPECT_EQ(error->statusCode(), status);
            // The whole text is the fixed words and the code, for example WordPress API error 401;
            // neither the server's message nor the token may appear in it.
            EXPECT_EQ(std::string(error->what()), "WordPress API error " + std::to_string(status));
        }
    }
}

TEST_F(WordPressApiServiceTest, NoContentPassesForUploadsAndAnyTwoHundredDoes) {
    for (const int status : {200, 201, 202, 204, 299}) {
        server.respond([status](const test::SeenRequest&) {
            return CannedAnswer{.status = status, .body = {}, .contentType = ""};
        });
        // These answers have no body at all, which shows that uploads do not insist on JSON. The
        // same empty body makes linkPatient fail with a parser error in a later test.
        EXPECT_NO_THROW(runTask(api.sendEvent("e", "t", Json::object(), kToken))) << status;
        EXPECT_NO_THROW(runTask(api.sendRoutine("r", Json::object(), true, kToken))) << status;
        EXPECT_NO_THROW(runTask(api.sendCheckIn(Json::object(), kToken))) << status;
    }
}

TEST(WordPressApiServiceRedirect, IsNotFollowedSoTheTokenStaysWithTheServer) {
    ClinicTestServer elsewhere;
    ClinicTestServer server;
    for (const int status : {301, 302, 307, 308}) {
        // Points at the same path on the second server, so a client that followed it would show up
        // there, for a POST with its body under 307 and 308.
        server.respond([&, status](const test::SeenRequest& request) {
            return CannedAnswer{
                .status = status,
                .body = {},
                .contentType = "",
                .headers = {{"Location", elsewhere.baseUrl().toStdString() + request.path}}};
        });
        WordPressApiService api(server.baseUrl());
        const auto error = caught<core::WordPressApiException>(
            failureOf([&] { runTask(api.sendEvent("e", "t", Json::object(), kToken)); }));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->statusCode(), status);
        const auto meError =
            caught<core::WordPressApiException>(failureOf([&] { runTask(api.me(kToken)); }));
        ASSERT_TRUE(meError);
        EXPECT_EQ(meError->statusCode(), status);
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(WordPressApiServiceTest, AnswerThatIsJsonButNotAnObjectIsAnApiErrorWithCodeZero) {
    for (const std::string body :
         {"[]", "[{\"linked\":true}]", "5", "\"linked\"", "null", "true"}) {
        server.respond([body](const test::SeenRequest&) { return jsonAnswer(200, body); });
        const auto meError =
            caught<core::WordPressApiException>(failureOf([&] { runTask(api.me(kToken)); }));
        ASSERT_TRUE(meError) << body;
        // The HTTP status was 200, so code 0 marks an error found in the body and not reported by
        // the server.
        EXPECT_EQ(meError->statusCode(), 0);
        const auto linkError = caught<core::WordPressApiException>(
            failureOf([&] { runTask(api.linkPatient("a@b.c", "abc")); }));
        ASSERT_TRUE(linkError) << body;
        EXPECT_EQ(linkError->statusCode(), 0);
    }
}

TEST_F(WordPressApiServiceTest, AnswerThatIsNotJsonRaisesTheParserErrorWithoutQuotingIt) {
    // A piece of HTML, an empty body, an object cut off inside a string, and a number too large
    // for a double, whose limit is about 1.8e308. All four come out as the parser's error type.
    for (const std::string& body :
         {std::string("<html>busy</html>"), std::string(), std::string("{\"token\":\"tok-7f3a-se"),
          std::string("{\"id\":7e3999}")}) {
        server.respond([body](const test::SeenRequest&) { return jsonAnswer(200, body); });
        const auto error =
            caught<Json::parse_error>(failureOf([&] { runTask(api.linkPatient("a@b.c", "abc")); }));
        ASSERT_TRUE(error);
        // A parser message may quote the input around the error, and the input may hold a token,
        // so the text must contain none of it.
        const std::string text = error->what();
        EXPECT_EQ(text.find("tok-7f3a"), std::string::npos) << text;
        EXPECT_EQ(text.find("html"), std::string::npos) << text;
        EXPECT_EQ(text.find("7e3999"), std::string::npos) << text;
    }
}

TEST_F(WordPressApiServiceTest, AnswerFieldsAreTypeCheckedAndDefaulted) {
    server.respond([](const test::SeenRequest&) { return jsonAnswer(200, "{}"); });
    EXPECT_EQ(runTask(api.me(kToken)), core::ClinicLinkStatus::notLinked());

    server.respond([](const test::SeenRequest&) {
        return jsonAnswer(200, R"({"linked":"true","patient_id":null,"clinic":null})");
    });
    // The text "true" is not the boolean true and counts as not linked without an error; null is
    // treated like a field left out.
    EXPECT_EQ(runTask(api.me(kToken)), core::ClinicLinkStatus::notLinked());

    server.respond([](const test::SeenRequest&) {
        return jsonAnswer(200, R"({"success":"true","token":"t","patient_id":-3.7})");
    });
    // Truncation is toward zero: -3.7 gives -3, not -4.
    EXPECT_EQ(runTask(api.linkPatient("a@b.c", "abc")),
              (core::ClinicLinkResult{.success = false, .token = "t", .patientId = -3}));

    // Apart from the two flags, a value of the wrong type raises an error, even where linked is
    // missing and the status would be not linked anyway.
    const std::vector<std::string> wrongStatus = {R"({"linked":true,"patient_name":5})",
                                                  R"({"patient_id":"12"})", R"({"clinic":[]})",
                                                  R"({"status":false})"};
    for (const std::string& body : wrongStatus) {
        server.respond([body](const test::SeenRequest&) { return jsonAnswer(200, body); });
        EXPECT_TRUE(caught<core::JsonTypeError>(failureOf([&] { runTask(api.me(kToken)); })))
            << body;
    }
    const std::vector<std::string> wrongResult = {
        R"({"success":true,"token":5})", R"({"success":true,"token":"t","link_id":"9"})",
        R"({"success":true,"status":1})", R"({"success":true,"patient_name":{}})",
        R"({"success":true,"patient_id":true})"};
    for (const std::string& body : wrongResult) {
        server.respond([body](const test::SeenRequest&) { return jsonAnswer(200, body); });
        EXPECT_TRUE(caught<core::JsonTypeError>(failureOf([&] {
            runTask(api.linkPatient("a@b.c", "abc"));
        }))) << body;
    }
}

TEST(WordPressApiServiceLimit, AnAnswerSlowerThanTheLimitIsAbandonedAsATimeOut) {
    ClinicTestServer server;
    server.respond([](const test::SeenRequest&) {
        return CannedAnswer{.delay = std::chrono::milliseconds(3000)};
    });
    // The server answers after 3000 ms and the client gives up after 300 ms. Staying below 2500 ms
    // proves that the call did not wait for the answer, with room left for a slow machine.
    WordPressApiService api(server.baseUrl(), std::chrono::milliseconds(300));
    QElapsedTimer clock;
    clock.start();
    const auto error = caught<ClinicNetworkException>(failureOf([&] { runTask(api.me(kToken)); }));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->timedOut());
    EXPECT_LT(clock.elapsed(), 2500);
}

TEST(WordPressApiServiceLimit, AnAnswerLargerThanTheCapIsAbortedAsMalformedWithinTheLimit) {
    // 100 MiB of spaces. Copies of a QByteArray share their data, so the cases and the answers do
    // not multiply this block. Spaces alone are no JSON document, so a status request that read
    // them whole would end in the parser's error instead of the code 0 expected below.
    const QByteArray huge(100 * 1024 * 1024, ' ');
    // A length sent up front can be refused before the body is read; a chunked answer names no
    // total, so the client has to count as the bytes come in. The last case exceeds the cap by a
    // single byte.
    const struct {
        const char* name;
        CannedAnswer answer;
    } cases[] = {
        {"length said first", CannedAnswer{.body = huge}},
        {"sent in chunks", CannedAnswer{.body = huge, .chunked = true}},
        {"just over the cap",
         CannedAnswer{.body = QByteArray(WordPressApiService::kAnswerBodyLimit + 1, ' '),
                      .chunked = true}},
    };
    ClinicTestServer server;
    const std::chrono::milliseconds limit(5000);
    WordPressApiService api(server.baseUrl(), limit);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.respond([&c](const test::SeenRequest&) { return c.answer; });
        QElapsedTimer clock;
        clock.start();
        const auto meError =
            caught<core::WordPressApiException>(failureOf([&] { runTask(api.me(kToken)); }));
        ASSERT_TRUE(meError);
        EXPECT_EQ(meError->statusCode(), 0);
        // Uploads are held to the cap too, although they need nothing from the body.
        const auto sendError = caught<core::WordPressApiException>(
            failureOf([&] { runTask(api.sendCheckIn(Json::object(), kToken)); }));
        ASSERT_TRUE(sendError);
        EXPECT_EQ(sendError->statusCode(), 0);
        EXPECT_LT(clock.elapsed(), limit.count());
    }
    // An answer at the cap is read whole.
    const std::string atCap = R"({"linked":true,"patient_name":")" +
                              std::string(WordPressApiService::kAnswerBodyLimit - 33, 'a') +
                              R"("})";
    // The text around the name takes 33 characters, 31 before it and 2 after, so the filler of the
    // cap minus 33 brings the answer to the cap exactly. A change to the keys has to change that
    // number.
    ASSERT_EQ(atCap.size(), static_cast<size_t>(WordPressApiService::kAnswerBodyLimit));
    server.respond([&atCap](const test::SeenRequest&) { return jsonAnswer(200, atCap); });
    EXPECT_TRUE(runTask(api.me(kToken)).linked);
}

TEST(WordPressApiServiceNetwork, NoServerOrNoHostIsANetworkError) {
    int closedPort = 0;
    {
        // Started just to be given a free port; leaving the block closes it, so nothing listens
        // there.
        ClinicTestServer gone;
        closedPort = gone.port();
    }
    // A refused connection, a base that is no valid address and an empty one all end as the same
    // exception, with timedOut() false to keep them apart from a slow answer.
    for (const QString& base : {QStringLiteral("http://127.0.0.1:%1").arg(closedPort),
                                QStringLiteral("no host here"), QString()}) {
        SCOPED_TRACE(qPrintable(base));
        WordPressApiService api(base);
        const auto error = caught<ClinicNetworkException>(
            failureOf([&] { runTask(api.sendCheckIn(Json::object(), kToken)); }));
        ASSERT_TRUE(error) << base.toStdString();
        EXPECT_FALSE(error->timedOut());
    }
}

TEST_F(WordPressApiServiceTest, AnswerTextIsReadInTheCharsetItNames) {
    struct Case {
        std::string contentType;
        QByteArray body;
        bool readable;
    };
    // The ã is the single byte E3 in Latin-1 and the pair C3 A3 in UTF-8. E3 followed by a plain o
    // is not valid UTF-8, so reading the first body as UTF-8 has to fail.
    const QByteArray latin1Name = "{\"linked\":true,\"patient_name\":\"Jo\xE3o\"}";
    const QByteArray utf8Name = "{\"linked\":true,\"patient_name\":\"Jo\xC3\xA3o\"}";
    // Without a charset, application/json is read as UTF-8, and text/plain or no type at all as
    // Latin-1. A charset name may stand in quotes. An unknown name is an error even though the
    // bytes are valid UTF-8, so the client does not guess.
    const std::vector<Case> cases = {
        {"application/json; charset=UTF-8", utf8Name, true},
        {"application/json", utf8Name, true},
        {"application/json; charset=\"iso-8859-1\"", latin1Name, true},
        {"text/plain", latin1Name, true},
        {"", latin1Name, true},
        {"application/json", latin1Name, false},
        {"application/json; charset=utf-8", latin1Name, false},
        {"application/json; charset=klingon-1", utf8Name, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.contentType << " " << c.body.toStdString());
        server.respond([&c](const test::SeenRequest&) {
            return CannedAnswer{.body = c.body, .contentType = c.contentType};
        });
        if (c.readable) {
            EXPECT_EQ(runTask(api.me(kToken)).patientName, QStringLiteral("João")) << c.contentType;
        } else {
            EXPECT_TRUE(caught<ClinicAnswerDecodingException>(failureOf([&] {
                runTask(api.me(kToken));
            }))) << c.contentType;
        }
    }
}

}  // namespace
}  // namespace mirelo::clinic
