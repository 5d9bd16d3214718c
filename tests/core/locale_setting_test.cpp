#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/app_state.h"
#include "core/standby_token_store.h"
#include "support/change_counter.h"
#include "support/fake_clock.h"
#include "support/memory_preferences_store.h"
#include "support/run_task.h"

namespace mirelo::core {
namespace {

class LocaleSetting : public testing::Test {
  protected:
    test::MemoryPreferencesStore preferences;
    StandbyTokenStore tokens;
    test::FakeClock clock{test::FakeClock::microsAt(2025, 3, 4)};
    AppState state{AppStateServices{preferences, tokens, clock}};

    QString storedLocaleCode() const {
        const Json document =
            Json::parse(preferences.values.value(AppState::kDocumentKey).toStdString());
        return textOf(document.at("localeCode"));
    }
};

TEST_F(LocaleSetting, KeepsTheFourLanguagesAndStoresPortugueseForAnyOtherCode) {
    const std::pair<const char*, const char*> cases[] = {{"es", "es"}, {"de", "pt"}, {"fr", "fr"},
                                                         {"", "pt"},   {"EN", "pt"}, {"en", "en"}};
    for (const auto& [code, stored] : cases) {
        test::ChangeCounter changed(state);
        test::runTask(state.setLocale(QString::fromLatin1(code)));
        EXPECT_EQ(state.localeCode(), QString::fromLatin1(stored)) << code;
        EXPECT_EQ(storedLocaleCode(), QString::fromLatin1(stored)) << code;
        EXPECT_EQ(changed.count(), 1) << code;
    }
}

TEST_F(LocaleSetting, AFailedSaveKeepsTheChoiceInMemoryAndNotifiesNobody) {
    preferences.failWrites = true;
    test::ChangeCounter changed(state);
    EXPECT_ANY_THROW(test::runTask(state.setLocale(QStringLiteral("fr"))));
    EXPECT_EQ(state.localeCode(), QStringLiteral("fr"));
    EXPECT_EQ(changed.count(), 0);
}

}  // namespace
}  // namespace mirelo::core
