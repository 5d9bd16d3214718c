/*
 * Checks how the state's storage health follows saves that fail and saves that succeed. The tests
 * steer the outcome through the fixture's failWrites switch, then compare the health, the stored
 * document and the number of notifications. A failed save raises a health that the next good save
 * clears, while four lasting values withstand both outcomes.
 */
#include <QSignalSpy>

#include "app_state_fixture.h"
#include "support/change_counter.h"

namespace mirelo::test {
namespace {

using core::StorageHealth;

class StorageHealthTest : public AppStateTest {};

TEST_F(StorageHealthTest, AFailedSaveIsMarkedAndRethrownAndTheNextGoodSaveClearsIt) {
    core::AppState& state = load();
    QSignalSpy health(&state, &core::AppState::storageHealthChanged);
    ChangeCounter changed(state);

    preferences.failWrites = true;
    EXPECT_THROW(runTask(state.completeWelcome()), std::runtime_error);
    EXPECT_EQ(state.storageHealth(), StorageHealth::SaveFailed);
    EXPECT_EQ(health.count(), 1);
    // The screens keep showing what was saved: only the notice follows the failure.
    EXPECT_EQ(changed.count(), 0);

    // The health is already SaveFailed, so this second failure still throws but sends no further
    // storageHealthChanged.
    EXPECT_THROW(runTask(state.acceptPrivacy()), std::runtime_error);
    EXPECT_EQ(health.count(), 1);

    preferences.failWrites = false;
    runTask(state.setLocale(QStringLiteral("en")));
    EXPECT_EQ(state.storageHealth(), StorageHealth::Ok);
    EXPECT_EQ(health.count(), 2);
    // The save in completeWelcome() threw, yet its change stayed pending: the later locale save
    // carries the flag to storage.
    EXPECT_TRUE(savedDocument().at("welcomeCompleted").get<bool>());
}

TEST_F(StorageHealthTest, ALastingHealthIsNeitherReplacedByAFailureNorClearedByASave) {
    const StorageHealth lasting[] = {StorageHealth::MemoryOnly, StorageHealth::ReadFailed,
                                     StorageHealth::CopyFailed, StorageHealth::TooLarge};
    for (const StorageHealth value : lasting) {
        SCOPED_TRACE(testing::Message() << "health " << static_cast<int>(value));
        core::AppState& state = newState();
        runTask(state.load());
        ChangeCounter changed(state);
        state.setStorageHealth(value);
        // Setting the value that already holds counts as no change, so two calls give one
        // notification.
        state.setStorageHealth(value);
        EXPECT_EQ(changed.count(), 1);

        preferences.failWrites = true;
        const int writes = preferences.writeCount;
        // MemoryOnly still attempts the write and lets its failure out, while the other three
        // return normally without attempting one.
        if (value == StorageHealth::MemoryOnly) {
            EXPECT_ANY_THROW(runTask(state.completeWelcome()));
        } else {
            // Stored data that could not be read, set aside or opened is never written over.
            runTask(state.completeWelcome());
            EXPECT_EQ(preferences.writeCount, writes);
        }
        EXPECT_EQ(state.storageHealth(), value);
        preferences.failWrites = false;
        runTask(state.completeWelcome());
        EXPECT_EQ(state.storageHealth(), value);
    }
}

}  // namespace
}  // namespace mirelo::test
