#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <stdexcept>

#include "core/app_state.h"
#include "support/fake_clinic_gateway.h"
#include "support/run_task.h"
#include "support/state_parts.h"
#include "support/task_json.h"

namespace mirelo::test {

// An AppState over in-memory parts and a fake clinic, on Tuesday 2025-03-04 at 10:00 local time.
class AppStateTest : public ::testing::Test, protected StateParts {
  protected:
    static constexpr const char* kBaseUrl = "https://clinic.test.example";
    static constexpr const char* kToday = "2025-03-04";

    // The state goes before the clinic it was given.
    ~AppStateTest() override { state.reset(); }

    FakeClinicServer server;
    FakeClinicGatewayFactory gateways{server};

    core::AppState& newState(const QString& baseUrl = QString::fromLatin1(kBaseUrl)) {
        return buildState({.clinic = &gateways, .defaultClinicBaseUrl = baseUrl});
    }

    core::AppState& load() {
        if (!state) {
            newState();
        }
        return loadState();
    }
    core::AppState& load(const core::Json& document) {
        storeDocument(document);
        return load();
    }

    // Linked with consent while the server cannot be reached, so what is queued stays queued.
    core::AppState& loadLinked(core::Json document = core::Json::object()) {
        document["clinicConsentGranted"] = true;
        if (document.value("clinicPatientEmail", std::string()).empty()) {
            document["clinicPatientEmail"] = "ana@clinic.pt";
        }
        tokens.save(QStringLiteral("token-1"));
        serverUnreachable();
        return load(document);
    }
    void serverUnreachable() {
        server.onValidate = [] { throw std::runtime_error("no route to the clinic"); };
    }

    QStringList queueIds() const {
        QStringList ids;
        for (const core::SyncQueueItem& item : state->syncQueue()) {
            ids.append(item.id);
        }
        return ids;
    }
    QStringList taskIds() const {
        QStringList ids;
        for (const core::TaskItem& task : state->tasks()) {
            ids.append(task.id);
        }
        return ids;
    }
    const core::SyncQueueItem* queued(const QString& id) const {
        for (const core::SyncQueueItem& item : state->syncQueue()) {
            if (item.id == id) {
                return &item;
            }
        }
        return nullptr;
    }
};

// Keys of a JSON object in their stored order.
inline QStringList jsonKeys(const core::Json& object) {
    QStringList keys;
    for (const auto& [key, value] : object.items()) {
        keys.append(QString::fromStdString(key));
    }
    return keys;
}

}  // namespace mirelo::test

// Readable failure messages for Qt texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}
QT_END_NAMESPACE
