/*
 * Checks what setLocale does to the language in memory, to the saved document and to the
 * listeners, first when the save succeeds and then when it fails. The fixture builds the state on
 * a fake clock, and runTask runs each setLocale call before the results are read.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/app_state.h"
#include "support/change_counter.h"
#include "support/run_task.h"
#include "support/state_parts.h"

namespace mirelo::core {
namespace {

class LocaleSetting : public testing::Test, protected test::StateParts {
  protected:
    LocaleSetting() : StateParts(test::FakeClock::microsAt(2025, 3, 4)) { buildState(); }

    QString storedLocaleCode() const { return textOf(savedDocument().at("localeCode")); }
};

TEST_F(LocaleSetting, KeepsTheFourLanguagesAndStoresPortugueseForAnyOtherCode) {
    const std::pair<const char*, const char*> cases[] = {{"es", "es"}, {"de", "pt"}, {"fr", "fr"},
                                                         {"", "pt"},   {"EN", "pt"}, {"en", "en"}};
    for (const auto& [code, stored] : cases) {
        // A new counter for each code ties the count to one call. "EN" follows "", which already
        // stored "pt", and still notifies once.
        test::ChangeCounter changed(*state);
        test::runTask(state->setLocale(QString::fromLatin1(code)));
        EXPECT_EQ(state->localeCode(), QString::fromLatin1(stored)) << code;
        EXPECT_EQ(storedLocaleCode(), QString::fromLatin1(stored)) << code;
        EXPECT_EQ(changed.count(), 1) << code;
    }
}

TEST_F(LocaleSetting, AFailedSaveKeepsTheChoiceInMemoryAndNotifiesNobody) {
    preferences.failWrites = true;
    test::ChangeCounter changed(*state);
    // The new code is set in memory before the failure surfaces, so the caller learns of the lost
    // save only through the exception.
    EXPECT_ANY_THROW(test::runTask(state->setLocale(QStringLiteral("fr"))));
    EXPECT_EQ(state->localeCode(), QStringLiteral("fr"));
    EXPECT_EQ(changed.count(), 0);
}

}  // namespace
}  // namespace mirelo::core
