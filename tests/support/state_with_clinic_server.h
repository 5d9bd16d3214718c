#pragma once

#include <QSignalSpy>
#include <memory>

#include "clinic/clinic_server_gateway.h"
#include "core/app_state.h"
#include "support/clinic_test_server.h"
#include "support/run_task.h"
#include "support/state_parts.h"

namespace mirelo::test {

inline const std::string kNamespace = "/wp-json/ov-mirelo/v1";

// An AppState wired to the real gateway, talking to a loopback clinic server.
class StateWithClinicServer : public StateParts {
  public:
    explicit StateWithClinicServer(
        std::chrono::milliseconds requestTimeLimit = std::chrono::milliseconds(5000))
        : StateParts(FakeClock::microsAt(2025, 3, 4, 9)),
          gateways(tokens, requestTimeLimit),
          baseUrl(server.baseUrl()) {}
    // The state goes before the gateways and the server it talks to.
    ~StateWithClinicServer() { state.reset(); }

    ClinicTestServer server;
    clinic::ClinicServerGatewayFactory gateways;
    QString baseUrl;  // where the state sends its requests; the test server unless changed

    // A state document linked with consent, on today's routine day.
    static core::Json linkedDocument(core::Json queue = core::Json::array(),
                                     core::Json checkIns = core::Json::array()) {
        core::Json document = core::Json::object();
        document["localeCode"] = "en";
        document["welcomeCompleted"] = true;
        document["privacyAccepted"] = true;
        document["checkIns"] = std::move(checkIns);
        document["lastRoutineDate"] = "2025-03-04";
        document["clinicPatientEmail"] = "ana@clinic.pt";
        document["clinicPatientId"] = 41;
        document["clinicConsentGranted"] = true;
        document["syncQueue"] = std::move(queue);
        return document;
    }

    static core::Json eventItem(const std::string& key, const std::string& createdAt) {
        const std::string id = "event:calm_step_used:" + key;
        core::Json payload = core::Json::object();
        payload["client_event_id"] = id;
        payload["event_type"] = "calm_step_used";
        payload["event_data"] = core::Json::object();
        return item(id, "event", payload, createdAt);
    }

    static core::Json item(const std::string& id, const std::string& type, core::Json payload,
                           const std::string& createdAt, const std::string& status = "pending",
                           int attempts = 0) {
        core::Json entry = core::Json::object();
        entry["id"] = id;
        entry["type"] = type;
        entry["payload"] = std::move(payload);
        entry["createdAt"] = createdAt;
        entry["status"] = status;
        entry["attempts"] = attempts;
        entry["lastAttemptAt"] = "";
        return entry;
    }

    // Loads the document; a token is stored first when given.
    void load(const core::Json& document, const QString& token = QStringLiteral("tok-1")) {
        if (!token.isEmpty()) {
            tokens.save(token);
        }
        storeDocument(document);
        buildState({.clinic = &gateways, .defaultClinicBaseUrl = baseUrl});
        loadState();
        settleRuns();
    }

    // Loads while the server calls the link inactive, so the run that loading starts sends
    // nothing; the server then answers `me` as linked and 201 to every upload.
    void loadWithoutUploading(const core::Json& document) {
        server.respond([](const SeenRequest&) { return jsonAnswer(200, R"({"linked":false})"); });
        load(document);
        server.forget();
        answerLinkedAnd([](const SeenRequest&) { return jsonAnswer(201, "{}"); });
    }

    // `me` says linked; every other request gets the given answer.
    void answerLinkedAnd(std::function<CannedAnswer(const SeenRequest&)> upload) {
        server.respond([upload](const SeenRequest& request) {
            if (request.path == kNamespace + "/me") {
                return jsonAnswer(200, R"({"linked":true,"patient_id":41})");
            }
            return upload(request);
        });
    }

    // Lets every upload run started without waiting come to its end.
    void settleRuns() {
        EXPECT_TRUE(waitUntil([this] { return !state->isSyncing(); }));
    }

    std::vector<std::string> uploadedIds(const std::string& path, const char* idKey) const {
        std::vector<std::string> ids;
        for (const SeenRequest& request : server.requestsTo(kNamespace + path)) {
            ids.push_back(core::Json::parse(request.body).at(idKey).get<std::string>());
        }
        return ids;
    }

    std::vector<QString> queuedIds() const {
        std::vector<QString> ids;
        for (const core::SyncQueueItem& item : state->syncQueue()) {
            ids.push_back(item.id);
        }
        return ids;
    }
};

}  // namespace mirelo::test
