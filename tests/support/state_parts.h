#pragma once

#include <QString>
#include <memory>

#include "core/app_state.h"
#include "core/json_support.h"
#include "core/standby_token_store.h"
#include "support/fake_clock.h"
#include "support/memory_preferences_store.h"
#include "support/run_task.h"

namespace mirelo::test {

// What a state gets besides the parts: the clinic it talks to, and a store of the test's own
// (a file, one that refuses) where that store is the point of the test.
struct StateWiring {
    core::ClinicGatewayFactory* clinic = nullptr;
    QString defaultClinicBaseUrl;
    core::PreferencesStore* preferences = nullptr;  // none: the in-memory one
    core::TokenStore* tokens = nullptr;             // none: the standby one
    core::RetryAlarm* retryAlarm = nullptr;         // none: the state's own timer
    core::StateCopies* copies = nullptr;            // none: no copies are kept
};

// The parts every test state stands on: preferences in memory, the standby token store and a
// clock that stands still, Tuesday 2025-03-04 at 10:00 unless told otherwise. Fixtures add what
// is their own: a clinic, a server, a screen.
struct StateParts {
    explicit StateParts(qint64 nowMicros = FakeClock::microsAt(2025, 3, 4, 10, 0))
        : clock(nowMicros) {}

    static QString documentKey() { return QString::fromLatin1(core::AppState::kDocumentKey); }

    void storeText(const QString& text) { preferences.values.insert(documentKey(), text); }
    void storeDocument(const core::Json& document) {
        storeText(QString::fromStdString(document.dump()));
    }
    QString savedText() const { return preferences.values.value(documentKey()); }
    core::Json savedDocument() const { return core::Json::parse(savedText().toStdString()); }

    // A new state in place of the one before; it reads nothing yet.
    core::AppState& buildState(const StateWiring& wiring = {}) {
        core::PreferencesStore& preferenceStore =
            wiring.preferences != nullptr ? *wiring.preferences : preferences;
        core::TokenStore& tokenStore = wiring.tokens != nullptr ? *wiring.tokens : tokens;
        state = std::make_unique<core::AppState>(
            core::AppStateServices{.preferences = preferenceStore,
                                   .tokens = tokenStore,
                                   .clock = clock,
                                   .clinic = wiring.clinic,
                                   .defaultClinicBaseUrl = wiring.defaultClinicBaseUrl,
                                   .retryAlarm = wiring.retryAlarm,
                                   .copies = wiring.copies});
        return *state;
    }

    // Reads what is stored into the state, as the app does on a start; a plain state is built
    // first when there is none.
    core::AppState& loadState() {
        if (!state) {
            buildState();
        }
        runTask(state->load());
        return *state;
    }

    MemoryPreferencesStore preferences;
    core::StandbyTokenStore tokens;
    FakeClock clock;
    std::unique_ptr<core::AppState> state;
};

}  // namespace mirelo::test
