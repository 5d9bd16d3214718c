#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <stdexcept>

#include "core/app_state.h"
#include "core/standby_token_store.h"
#include "support/fake_clinic_gateway.h"
#include "support/fake_clock.h"
#include "support/memory_preferences_store.h"
#include "support/run_task.h"
#include "support/task_json.h"

namespace mirelo::test {

// An AppState over in-memory parts, on Tuesday 2025-03-04 at 10:00 local time.
class AppStateTest : public ::testing::Test {
  protected:
    static constexpr const char* kBaseUrl = "https://clinic.test.example";
    static constexpr const char* kToday = "2025-03-04";

    FakeClock clock{FakeClock::microsAt(2025, 3, 4, 10, 0)};
    MemoryPreferencesStore preferences;
    core::StandbyTokenStore tokens;
    FakeClinicServer server;
    FakeClinicGatewayFactory gateways{server};
    std::unique_ptr<core::AppState> state;

    static QString documentKey() { return QString::fromLatin1(core::AppState::kDocumentKey); }

    core::AppState& newState(const QString& baseUrl = QString::fromLatin1(kBaseUrl)) {
        state = std::make_unique<core::AppState>(
            core::AppStateServices{preferences, tokens, clock, &gateways, baseUrl});
        return *state;
    }

    void storeText(const QString& text) { preferences.values.insert(documentKey(), text); }
    void storeDocument(const core::Json& document) {
        storeText(QString::fromStdString(document.dump()));
    }

    core::AppState& load() {
        if (!state) {
            newState();
        }
        runTask(state->load());
        return *state;
    }
    core::AppState& load(const core::Json& document) {
        storeDocument(document);
        return load();
    }

    // Linked with consent while the server cannot be reached, so what is queued stays queued.
    core::AppState& loadLinked(core::Json document = core::Json::object()) {
        document["clinicConsentGranted"] = true;
        tokens.save(QStringLiteral("token-1"));
        serverUnreachable();
        return load(document);
    }
    void serverUnreachable() {
        server.onValidate = [] { throw std::runtime_error("no route to the clinic"); };
    }

    core::Json savedDocument() const {
        return core::Json::parse(preferences.values.value(documentKey()).toStdString());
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
