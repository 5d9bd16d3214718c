// A clinic server that is slow, silent or breaks off: every request ends as a failure of its
// operation, nothing in the queue is lost or doubled, and the next attempt works at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "clinic/clinic_transport_exceptions.h"
#include "core/detached_task.h"
#include "support/failure_capture.h"
#include "support/state_with_clinic_server.h"

namespace mirelo::clinic {
namespace {

using core::Json;
using test::CannedAnswer;
using test::jsonAnswer;
using test::kNamespace;
using test::runTask;
using test::SeenRequest;

constexpr std::chrono::milliseconds kLimit{800};
// Long enough that the client has given up, short enough that the late answer still comes.
constexpr std::chrono::milliseconds kLate = 3 * kLimit;

const QString kEmail = QStringLiteral("ana@clinic.pt");
const QString kCode = QStringLiteral("A-77");

CannedAnswer linkAnswer() {
    return jsonAnswer(200, R"({"success":true,"token":"tok-new","patient_id":41})");
}

CannedAnswer linkedAnswer() {
    return jsonAnswer(200, R"({"linked":true,"patient_id":41})");
}

// What the server does to the requests of one path.
enum class Fault { late, cutShort };

CannedAnswer spoiled(CannedAnswer answer, Fault fault) {
    if (fault == Fault::late) {
        answer.delay = kLate;
    } else {
        answer.cutShort = true;
        answer.body.append(QByteArray(4096, ' '));  // a long answer, broken off in the middle
    }
    return answer;
}

// Fast, correct answers everywhere except `faultyPath`.
test::ClinicTestServer::Responder serverWith(const std::string& faultyPath, Fault fault) {
    return [faultyPath, fault](const SeenRequest& request) {
        CannedAnswer answer = jsonAnswer(201, "{}");
        if (request.path == kNamespace + "/me") {
            answer = linkedAnswer();
        } else if (request.path == kNamespace + "/link-patient") {
            answer = linkAnswer();
        }
        return request.path == kNamespace + faultyPath ? spoiled(answer, fault) : answer;
    };
}

class UnansweredServerTest : public ::testing::Test, protected test::StateWithClinicServer {
  protected:
    UnansweredServerTest() : StateWithClinicServer(kLimit) {}

    static Json fourEvents() {
        Json queue = Json::array();
        for (int n = 4; n >= 1; --n) {
            queue.push_back(eventItem(std::to_string(n), "2025-03-04T08:0" + std::to_string(n)));
        }
        return queue;
    }

    static std::vector<QString> fourEventIds() {
        return {"event:calm_step_used:4", "event:calm_step_used:3", "event:calm_step_used:2",
                "event:calm_step_used:1"};
    }

    // Not linked, nothing queued, no token.
    void loadUnlinked() {
        Json document = linkedDocument();
        document["clinicPatientEmail"] = "";
        document["clinicPatientId"] = nullptr;
        document["clinicConsentGranted"] = false;
        tokens.clear();
        load(document, QString());
    }

    // Every event is either still queued once, with `attempts` counted, or was taken by the
    // server; none is both, none is gone. An answer cut short after its status line may count
    // as taken: the upload reads the status only.
    void expectEachEventQueuedOrTaken(int attempts, bool mayBeTaken) {
        const std::vector<QString> queued = queuedIds();
        for (const QString& id : fourEventIds()) {
            const auto copies = std::count(queued.begin(), queued.end(), id);
            const bool taken = state->syncedEventIds().contains(id);
            EXPECT_EQ(copies + (taken ? 1 : 0), 1) << id.toStdString();
            EXPECT_TRUE(mayBeTaken || !taken) << id.toStdString();
        }
        for (const core::SyncQueueItem& item : state->syncQueue()) {
            EXPECT_EQ(item.attempts, attempts) << item.id.toStdString();
            EXPECT_EQ(item.status, core::SyncStatus::pending);
        }
        EXPECT_EQ(savedDocument()["syncQueue"].size(), queued.size());
    }

    void expectFourEventsQueuedWith(int attempts) {
        EXPECT_EQ(queuedIds(), fourEventIds());
        expectEachEventQueuedOrTaken(attempts, false);
    }

    void expectNotLinked() {
        EXPECT_FALSE(state->clinicLinked());
        EXPECT_EQ(state->clinicPatientEmail(), QString());
        EXPECT_TRUE(state->syncQueue().isEmpty());
        EXPECT_EQ(tokens.read(), std::nullopt);
    }
};

struct UploadFault {
    const char* name;
    std::string path;
    Fault fault;
    int attemptsCounted;  // the link check failing counts nothing against the items
};

TEST_F(UnansweredServerTest, AnUploadRunThatGetsNoAnswerLosesNothingAndTheNextRunSendsAll) {
    const UploadFault cases[] = {
        {"link check answered late", "/me", Fault::late, 0},
        {"uploads answered late", "/event", Fault::late, 1},
        {"link check cut short", "/me", Fault::cutShort, 0},
        {"uploads cut short", "/event", Fault::cutShort, 1},
    };
    for (const UploadFault& tried : cases) {
        SCOPED_TRACE(tried.name);
        loadWithoutUploading(linkedDocument(fourEvents()));
        server.respond(serverWith(tried.path, tried.fault));
        const bool validBefore = state->clinicConnectionValid();

        const bool uploaded = runTask(state->syncNow());
        if (tried.fault == Fault::late) {
            EXPECT_FALSE(uploaded);
            expectFourEventsQueuedWith(tried.attemptsCounted);
        } else {
            expectEachEventQueuedOrTaken(tried.attemptsCounted, tried.path == "/event");
        }
        if (tried.path == "/me") {
            EXPECT_EQ(state->clinicConnectionValid(), validBefore)
                << "no answer says nothing about the token";
        }

        // A second run straight away, with the server well again.
        server.respond(serverWith("", Fault::late));
        const bool anythingLeft = !state->syncQueue().isEmpty();
        EXPECT_EQ(runTask(state->syncNow()), anythingLeft);
        EXPECT_TRUE(state->syncQueue().isEmpty());
        EXPECT_EQ(state->syncedEventIds().size(), 4);
        EXPECT_EQ(savedDocument()["syncQueue"].size(), 0u);
    }
}

TEST_F(UnansweredServerTest, ALinkThatGetsNoAnswerChangesNothingAndCanBeTriedAgainAtOnce) {
    for (const Fault fault : {Fault::late, Fault::cutShort}) {
        SCOPED_TRACE(fault == Fault::late ? "answered late" : "cut short");
        loadUnlinked();
        const Json before = savedDocument();
        server.respond(serverWith("/link-patient", fault));

        const auto failure = test::caught<ClinicNetworkException>(
            test::failureOf([&] { runTask(state->linkClinic(true, kEmail, kCode)); }));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->timedOut(), fault == Fault::late);
        expectNotLinked();
        EXPECT_EQ(savedDocument(), before);

        server.respond(serverWith("", Fault::late));
        EXPECT_TRUE(runTask(state->linkClinic(true, kEmail, kCode)).success);
        EXPECT_TRUE(state->clinicLinked());
        settleRuns();
        EXPECT_TRUE(state->syncQueue().isEmpty()) << "the routine went up in the run linking began";
    }
}

TEST_F(UnansweredServerTest, AServerThatTakesTheConnectionAndNeverAnswersTimesOut) {
    const test::SilentTestServer silent;
    baseUrl = silent.baseUrl();
    loadUnlinked();
    const auto linkFailure = test::caught<ClinicNetworkException>(
        test::failureOf([&] { runTask(state->linkClinic(true, kEmail, kCode)); }));
    ASSERT_TRUE(linkFailure);
    EXPECT_TRUE(linkFailure->timedOut());
    expectNotLinked();

    load(linkedDocument(fourEvents()));  // the run loading starts gets no answer either
    expectFourEventsQueuedWith(0);
    EXPECT_FALSE(runTask(state->syncNow()));
    expectFourEventsQueuedWith(0);
}

// The app quits (the state and the clinic parts go) while a request waits for its answer; the
// time limit and the late answer then find nothing to resume.
TEST_F(UnansweredServerTest, QuittingWhileARequestWaitsEndsNothingButTheWait) {
    for (const std::string path : {"/me", "/event", "/link-patient"}) {
        SCOPED_TRACE(path);
        StateWithClinicServer app(kLimit);
        if (path == "/link-patient") {
            app.load(linkedDocument(), QString());
            app.server.respond(serverWith(path, Fault::late));
            core::startDetached(app.state->linkClinic(true, kEmail, kCode), "link");
        } else {
            app.loadWithoutUploading(linkedDocument(fourEvents()));
            app.server.respond(serverWith(path, Fault::late));
            core::startDetached(app.state->syncNow(), "upload");
        }
        ASSERT_TRUE(
            test::waitUntil([&] { return !app.server.requestsTo(kNamespace + path).empty(); }));
        const Json saved = app.savedDocument();

        app.state.reset();
        QTest::qWait(static_cast<int>(kLimit.count()) * 2);  // past the time limit

        EXPECT_EQ(app.savedDocument(), saved);
    }
}

}  // namespace
}  // namespace mirelo::clinic
