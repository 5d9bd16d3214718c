#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/app_state.h"
#include "core/json_support.h"
#include "core/standby_token_store.h"
#include "support/fake_clock.h"
#include "support/memory_preferences_store.h"
#include "support/task_json.h"

namespace mirelo::report::test {

// A state loaded from a stored document at a fixed moment.
struct LoadedState {
    mirelo::test::MemoryPreferencesStore preferences;
    core::StandbyTokenStore tokens;
    mirelo::test::FakeClock clock;
    std::unique_ptr<core::AppState> state;

    LoadedState(const core::Json& document, const QDateTime& now)
        : clock(now.toMSecsSinceEpoch() * 1000) {
        preferences.values.insert(QString::fromLatin1(core::AppState::kDocumentKey),
                                  QString::fromStdString(document.dump()));
        state = std::make_unique<core::AppState>(
            core::AppStateServices{.preferences = preferences, .tokens = tokens, .clock = clock});
        QCoro::Task<> loading = state->load();
        // Everything here is in memory, so the load has finished already.
        EXPECT_TRUE(loading.isReady());
    }
};

inline core::Json checkInJson(const QDateTime& at, const char* mood, const char* energy,
                              const char* stress, const char* sleep, const char* note = "") {
    core::Json checkIn = core::Json::object();
    checkIn["id"] = at.toString(Qt::ISODate).toStdString();
    checkIn["createdAt"] = at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    checkIn["moodId"] = mood;
    checkIn["energy"] = energy;
    checkIn["stress"] = stress;
    checkIn["sleep"] = sleep;
    checkIn["note"] = note;
    return checkIn;
}

}  // namespace mirelo::report::test
