// Runs only inside a session prepared by run_secret_store_scenario.sh, which names the scenario.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "clinic/clinic_server_gateway.h"
#include "clinic/clinic_transport_exceptions.h"
#include "clinic/secret_store/fake_secret_service.h"
#include "clinic/secret_store/fake_unanswered_prompt_service.h"
#include "clinic/secret_store/previous_version_keychain.h"
#include "clinic/secret_store/test_keyring.h"
#include "clinic/secure_token_storage.h"
#include "core/app_state.h"
#include "core/file_preferences_store.h"
#include "support/clinic_test_server.h"
#include "support/failure_capture.h"
#include "support/run_task.h"
#include "support/state_parts.h"

namespace mirelo::clinic {
namespace {

using test::runTask;

// Ties a test to one prepared session. SetUp compares the environment variable with the name the
// derived fixture returns and skips on a mismatch, and a skip in SetUp keeps the test body from
// running. An unset variable reads as an empty string, which equals none of the three names below,
// so a plain run of the binary skips these tests instead of touching a developer's own keyring.
class SecretStoreScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        if (qEnvironmentVariable("MIRELO_SECRET_STORE_SCENARIO") != scenario()) {
            GTEST_SKIP() << "runs in the " << scenario().toStdString() << " scenario only";
        }
    }
    // Asked from SetUp and not from a constructor, because a virtual call made while the base is
    // being constructed would not reach the derived fixture.
    virtual QString scenario() const = 0;
};

class KeyringScenario : public SecretStoreScenario {
  protected:
    QString scenario() const override { return QStringLiteral("keyring"); }
};

class BareBusScenario : public SecretStoreScenario {
  protected:
    QString scenario() const override { return QStringLiteral("bare-bus"); }
};

class NoBusScenario : public SecretStoreScenario {
  protected:
    QString scenario() const override { return QStringLiteral("no-bus"); }
};

// What a later run of the program finds: a new process has a new, empty stand-by.
std::optional<QString> readInALaterRun() {
    // Built inside the call, so it shares no stand-by with the storage a test is using. A token
    // returned from here must therefore have come from the store outside the process.
    SecureTokenStorage storage;
    return runTask(storage.readClinicToken());
}

TEST_F(KeyringScenario, TokenIsStoredReadAndClearedInTheSecretService) {
    SecureTokenStorage storage;
    core::StandbyTokenStore& standby = storage.standby();

    EXPECT_EQ(runTask(storage.readClinicToken()), std::nullopt);
    EXPECT_NO_THROW(runTask(storage.clearClinicToken()));  // nothing there: still fine

    runTask(storage.saveClinicToken(QStringLiteral("tok-ç-1")));
    EXPECT_EQ(runTask(storage.readClinicToken()), QStringLiteral("tok-ç-1"));
    EXPECT_EQ(readInALaterRun(), QStringLiteral("tok-ç-1"));
    // An empty stand-by after a save shows that the reads above were answered by the service and
    // not from memory.
    EXPECT_EQ(standby.read(), std::nullopt);

    runTask(storage.clearClinicToken());
    // A store that answers "nothing" is believed even when the stand-by holds a token.
    standby.save(QStringLiteral("only-in-memory"));
    EXPECT_EQ(runTask(storage.readClinicToken()), std::nullopt);
    EXPECT_EQ(readInALaterRun(), std::nullopt);
}

TEST_F(KeyringScenario, EachDataFolderKeepsItsOwnTokenAndTheDefaultFolderKeepsTheOldEntry) {
    QTemporaryDir childA;
    QTemporaryDir childB;
    // Built without a key, so it works on the entry that readInALaterRun also reads. That is how
    // the checks below watch the default folder's token.
    SecureTokenStorage defaultFolder;
    SecureTokenStorage folderA{core::FolderTokenKey(childA.path())};
    SecureTokenStorage folderB{core::FolderTokenKey(childB.path())};
    const QString idFileA = QDir(childA.path()).filePath(core::FolderTokenKey::kIdFileName);

    // A link made before folders had entries of their own.
    runTask(defaultFolder.saveClinicToken(QStringLiteral("tok-default")));
    // A folder that never linked has no entry and reads nothing, whatever the others hold.
    EXPECT_EQ(runTask(folderA.readClinicToken()), std::nullopt);
    // Reading must not give the folder an identity. The id file appears with the first save, as
    // the check after the two saves shows.
    EXPECT_FALSE(QFile::exists(idFileA));

    runTask(folderA.saveClinicToken(QStringLiteral("tok-ana")));
    runTask(folderB.saveClinicToken(QStringLiteral("tok-bob")));
    EXPECT_TRUE(QFile::exists(idFileA));
    EXPECT_EQ(runTask(folderA.readClinicToken()), QStringLiteral("tok-ana"));
    EXPECT_EQ(runTask(folderB.readClinicToken()), QStringLiteral("tok-bob"));
    // Neither folder's save may have replaced the default entry.
    EXPECT_EQ(readInALaterRun(), QStringLiteral("tok-default"));
    // A later run on folder A finds its own entry through the id file.
    SecureTokenStorage folderALater{core::FolderTokenKey(childA.path())};
    EXPECT_EQ(runTask(folderALater.readClinicToken()), QStringLiteral("tok-ana"));

    // Clearing one folder's entry must leave the other two alone: B reads nothing, while A and the
    // default folder still read their own tokens.
    runTask(folderB.clearClinicToken());
    EXPECT_EQ(runTask(folderB.readClinicToken()), std::nullopt);
    EXPECT_EQ(runTask(folderA.readClinicToken()), QStringLiteral("tok-ana"));
    EXPECT_EQ(readInALaterRun(), QStringLiteral("tok-default"));

    // The keyring outlives the test, and other tests of this scenario start by expecting no
    // default entry, so what was saved here is removed again.
    runTask(folderA.clearClinicToken());
    runTask(defaultFolder.clearClinicToken());
}

TEST_F(KeyringScenario, EntriesPassBetweenThisVersionAndTheKeychainLibraryOfEarlierOnes) {
    using test::PreviousVersionKeychain;
    // The plain base key, without any folder part, is the name both sides must agree on for an
    // entry to pass between them.
    const QString key = QLatin1String(core::FolderTokenKey::kBaseKey);
    SecureTokenStorage storage;

    // An upgrade finds, replaces and clears what the earlier version kept.
    ASSERT_EQ(PreviousVersionKeychain::write(key, QStringLiteral("tok-old-ç")).error,
              QKeychain::NoError);
    EXPECT_EQ(runTask(storage.readClinicToken()), QStringLiteral("tok-old-ç"));
    runTask(storage.saveClinicToken(QStringLiteral("tok-new")));
    // The count includes locked and unlocked entries alike. A save that added an entry with the
    // same attributes instead of replacing the old one would give 2 here.
    EXPECT_EQ(test::TestKeyring::entriesFor(key), 1);  // replaced, not kept beside the old one
    EXPECT_EQ(PreviousVersionKeychain::read(key).text, QStringLiteral("tok-new"));
    runTask(storage.clearClinicToken());
    EXPECT_EQ(test::TestKeyring::entriesFor(key), 0);

    // A downgrade finds, and can clear, what this version kept.
    runTask(storage.saveClinicToken(QStringLiteral("tok-é-down")));
    const PreviousVersionKeychain::Result earlier = PreviousVersionKeychain::read(key);
    EXPECT_EQ(earlier.error, QKeychain::NoError);
    EXPECT_EQ(earlier.text, QStringLiteral("tok-é-down"));
    EXPECT_EQ(PreviousVersionKeychain::remove(key).error, QKeychain::NoError);
    EXPECT_EQ(runTask(storage.readClinicToken()), std::nullopt);
    // Shows that the save above went to the service. Had it fallen back to memory, the token would
    // still be here, since the removal was made through the other library.
    EXPECT_EQ(storage.standby().read(), std::nullopt);
}

// Locks the default keyring for a test and unlocks it again with the scenario's password.
struct LockedKeyring {
    // The outcome is kept in a field because a fatal assertion cannot be used in a constructor.
    // The test must check it before relying on the lock.
    LockedKeyring() { locked = test::TestKeyring::lock(); }
    // Runs also when a failed assertion leaves the test early, so later tests do not inherit a
    // locked keyring. The check is non-fatal because a destructor cannot use a fatal one.
    ~LockedKeyring() { EXPECT_TRUE(test::TestKeyring::unlockWithPassword()); }
    bool locked = false;
};

TEST_F(KeyringScenario, ALockedKeyringNobodyCanUnlockFailsPlainlyInTimeAndKeepsTheToken) {
    SecureTokenStorage storage;
    runTask(storage.saveClinicToken(QStringLiteral("tok-kept")));
    {
        // Lives for this block only. The read after the block needs the keyring open again, and
        // the destructor sees to that.
        const LockedKeyring locked;
        ASSERT_TRUE(locked.locked);
        // Without a display the keyring's unlock prompt cannot be shown and ends dismissed.
        const std::vector<std::pair<const char*, std::function<void()>>> calls{
            {"read", [&] { runTask(storage.readClinicToken()); }},
            {"save", [&] { runTask(storage.saveClinicToken(QStringLiteral("tok-other"))); }},
            {"clear", [&] { runTask(storage.clearClinicToken()); }},
        };
        for (const auto& [name, call] : calls) {
            SCOPED_TRACE(name);
            QElapsedTimer clock;
            clock.start();
            // Catches the expected exception type from the call. An empty result means that the
            // call did not fail that way, and the assertion below then stops the test before the
            // pointer is used.
            const auto failure = test::caught<SecureStorageException>(test::failureOf(call));
            // The failure has to arrive before the storage's own time limit, so it is the
            // keyring's answer that is reported and not a wait that ran out.
            EXPECT_LT(clock.elapsed(), SecureTokenStorage::kCallLimit.count());
            ASSERT_TRUE(failure);
            EXPECT_NE(std::string(failure->what()).find("dismissed"), std::string::npos)
                << failure->what();
        }
        // A refusal is not treated like an absent store: the token of the failed save must not
        // land in the stand-by, where it would differ from the one still in the keyring.
        EXPECT_EQ(storage.standby().read(), std::nullopt);
    }
    // Neither the failed save nor the failed clear may have changed the entry, so the first token
    // is still there.
    EXPECT_EQ(runTask(storage.readClinicToken()), QStringLiteral("tok-kept"));
    runTask(storage.clearClinicToken());
}

// The app over one data folder, as the program wires it: the file store, the secret store's
// entry for that folder, and the real clinic client.
struct FolderApp {
    // Members are initialised in the order they are declared, not in the order written here. The
    // state comes last because it is handed the other four, including the clock, which takes its
    // value from its declaration. Moving the state above any of them would pass it an object not
    // yet constructed. The constructor returns with loading finished.
    FolderApp(const QString& dataDir, const QString& baseUrl)
        : preferences(dataDir),
          tokens(core::FolderTokenKey(dataDir)),
          gateways(tokens, std::chrono::milliseconds(5000)),
          state(std::make_unique<core::AppState>(
              core::AppStateServices{.preferences = preferences,
                                     .tokens = tokens,
                                     .clock = clock,
                                     .clinic = &gateways,
                                     .defaultClinicBaseUrl = baseUrl})) {
        runTask(state->load());
    }
    // The state goes first, while the stores, the gateways and the clock it was given still exist.
    ~FolderApp() { state.reset(); }

    // Waits until no sync is running. Tests call it before the app goes out of scope or before
    // they count requests, as an upload may still be under way when the call that began it has
    // returned. Running out of time is recorded as a failure, but the test goes on.
    void settle() {
        EXPECT_TRUE(test::waitUntil([this] { return !state->isSyncing(); }));
    }

    core::FilePreferencesStore preferences;
    SecureTokenStorage tokens;
    ClinicServerGatewayFactory gateways;
    test::FakeClock clock{test::FakeClock::microsAt(2025, 3, 4, 10)};
    std::unique_ptr<core::AppState> state;
};

TEST_F(KeyringScenario, TwoDataFoldersLinkedToTwoPatientsEachUploadOnlyIntoTheirOwnRecord) {
    const std::string ns = "/wp-json/ov-mirelo/v1";
    test::ClinicTestServer server;
    // Each address links to its own patient; each token belongs to one patient.
    server.respond([ns](const test::SeenRequest& request) {
        if (request.path == ns + "/link-patient") {
            // The address alone decides which token is handed out, and any address other than
            // Ana's gets Bob's. The token a folder later sends therefore tells which link it came
            // from.
            const bool ana = core::Json::parse(request.body)["email"] == "ana@clinic.pt";
            return test::jsonAnswer(200,
                                    ana ? R"({"success":true,"token":"tok-ana","patient_id":41})"
                                        : R"({"success":true,"token":"tok-bob","patient_id":42})");
        }
        if (request.path == ns + "/me") {
            // Answers for the patient the token belongs to, so a folder that used the wrong token
            // would be told the wrong patient id.
            const bool ana = request.header("authorization") == "Bearer tok-ana";
            return test::jsonAnswer(200, ana ? R"({"linked":true,"patient_id":41})"
                                             : R"({"linked":true,"patient_id":42})");
        }
        return test::jsonAnswer(201, "{}");
    });
    QTemporaryDir folderA;
    QTemporaryDir folderB;
    // The app is destroyed when the lambda returns. Whatever a later app knows about the link must
    // come from the data folder and the secret store, as after a restart.
    const auto link = [&](const QString& dir, const QString& email) {
        FolderApp app(dir, server.baseUrl());
        runTask(app.state->linkClinic(true, email, QStringLiteral("code-1")));
        app.settle();
    };
    const auto checkInAndSeeWhoSent = [&](const QString& dir) {
        FolderApp app(dir, server.baseUrl());
        EXPECT_TRUE(app.state->clinicLinked());
        // Drops what the server has recorded so far. Without this, the call for folder B would
        // also count folder A's check-in and find 2 requests instead of 1.
        server.forget();
        core::CheckInEntry entry;
        entry.createdAt = QStringLiteral("2025-03-04T10:00:00.000");
        runTask(app.state->saveCheckIn(entry));
        app.settle();
        const auto sent = server.requestsTo(ns + "/checkin");
        EXPECT_EQ(sent.size(), 1u);
        // The size check above does not stop the test, so an empty list has to be handled here:
        // front() on it would be undefined behaviour. The empty string then fails the caller's
        // comparison.
        return sent.empty() ? std::string() : sent.front().header("authorization");
    };

    link(folderA.path(), QStringLiteral("ana@clinic.pt"));
    {
        // Before its own link, folder B is not linked, whatever the secret store holds.
        FolderApp b(folderB.path(), server.baseUrl());
        // Folder A's token is in the keyring at this point, so a lookup that ignored the folder
        // would make B appear linked.
        EXPECT_FALSE(b.state->clinicLinked());
    }
    link(folderB.path(), QStringLiteral("bob@clinic.pt"));

    EXPECT_EQ(checkInAndSeeWhoSent(folderA.path()), "Bearer tok-ana");
    EXPECT_EQ(checkInAndSeeWhoSent(folderB.path()), "Bearer tok-bob");
    {
        FolderApp a(folderA.path(), server.baseUrl());
        EXPECT_EQ(a.state->clinicPatientEmail(), "ana@clinic.pt");
        // Disconnecting A must not remove B's entry, which the app opened next on folder B
        // confirms.
        runTask(a.state->disconnectClinic());
    }
    FolderApp b(folderB.path(), server.baseUrl());
    EXPECT_TRUE(b.state->clinicLinked());
    runTask(b.state->disconnectClinic());
}

// A preferences document that still carries its token in plain text. The token is put into the
// JSON unescaped, so it must not contain quotes or backslashes.
QString legacyDocument(const QString& token) {
    return QStringLiteral(
               R"({"localeCode":"en","clinicLinkToken":"%1","clinicPatientEmail":"a@b.c",)"
               R"("clinicConsentGranted":false,"syncQueue":[]})")
        .arg(token);
}

TEST_F(KeyringScenario, ALegacyTokenMovesIntoTheSecretServiceAndLeavesTheDocument) {
    SecureTokenStorage storage;
    // Both blocks below build their state over the same real storage, so the token the first one
    // moves is still in the secret service when the second one loads.
    const test::StateWiring wiring{.defaultClinicBaseUrl = QStringLiteral("https://clinic.example"),
                                   .tokens = &storage};
    {
        test::StateParts parts(test::FakeClock::microsAt(2025, 3, 4, 9));
        parts.storeText(legacyDocument(QStringLiteral("legacy-tok-1")));
        parts.buildState(wiring);
        const core::AppState& state = parts.loadState();
        EXPECT_TRUE(state.clinicLinked());
        EXPECT_TRUE(state.clinicConnectionValid());
        // Read through a fresh storage, so the token has really reached the service and is not
        // just held by the state or the stand-by.
        EXPECT_EQ(readInALaterRun(), QStringLiteral("legacy-tok-1"));
        // Both the field and its value must be gone from the saved text, while the patient's
        // address, which is not a secret store matter, stays.
        const QString rewritten = parts.savedText();
        EXPECT_FALSE(rewritten.contains(QLatin1String("clinicLinkToken")));
        EXPECT_FALSE(rewritten.contains(QLatin1String("legacy-tok-1")));
        EXPECT_TRUE(rewritten.contains(QLatin1String("a@b.c")));
    }
    {
        // The secret store already holds a token: that one wins.
        test::StateParts parts(test::FakeClock::microsAt(2025, 3, 4, 9));
        parts.storeText(legacyDocument(QStringLiteral("legacy-tok-2")));
        parts.buildState(wiring);
        parts.loadState();
        EXPECT_EQ(readInALaterRun(), QStringLiteral("legacy-tok-1"));
        // The losing token is dropped from the document too, although it was not taken over.
        EXPECT_FALSE(parts.savedText().contains(QLatin1String("legacy-tok-2")));
    }
    runTask(storage.clearClinicToken());
}

// Without a store to ask, the token lives in this process only.
void expectStandbyForThisRunOnly() {
    // Shared by the scenarios without a bus and without a service on it, as both must behave the
    // same. The token can be read through the storage that saved it and through its stand-by, but
    // not through a second storage.
    SecureTokenStorage storage;
    core::StandbyTokenStore& standby = storage.standby();
    EXPECT_EQ(runTask(storage.readClinicToken()), std::nullopt);
    runTask(storage.saveClinicToken(QStringLiteral("tok-run")));
    EXPECT_EQ(runTask(storage.readClinicToken()), QStringLiteral("tok-run"));
    EXPECT_EQ(standby.read(), QStringLiteral("tok-run"));
    EXPECT_EQ(readInALaterRun(), std::nullopt);
    runTask(storage.clearClinicToken());
    EXPECT_EQ(runTask(storage.readClinicToken()), std::nullopt);
}

TEST_F(NoBusScenario, TheStandbyHoldsTheTokenForTheRunOnly) {
    expectStandbyForThisRunOnly();
}

TEST_F(BareBusScenario, TheStandbyHoldsTheTokenWhenNoSecretServiceIsOnTheBus) {
    expectStandbyForThisRunOnly();
}

TEST_F(BareBusScenario, ASlowSecretServiceGivesWayToTheStandbyAndItsLateAnswersAreHarmless) {
    test::FakeSecretService service(/*answerAfterMs=*/1500);
    ASSERT_TRUE(service.registered());
    // The limit is far below the 1500 ms the service takes, so each call gives up first. Two calls
    // cost about 600 ms, well under the 1400 ms allowed below.
    SecureTokenStorage storage({}, std::chrono::milliseconds(300));
    core::StandbyTokenStore& standby = storage.standby();

    QElapsedTimer clock;
    clock.start();
    runTask(storage.saveClinicToken(QStringLiteral("tok-slow")));
    EXPECT_EQ(runTask(storage.readClinicToken()), QStringLiteral("tok-slow"));
    EXPECT_LT(clock.elapsed(), 1400);  // both gave up before the store answered anything
    // Proves that the service was really asked. A storage that went straight to the stand-by would
    // pass the other checks as well.
    EXPECT_GT(service.callsSeen(), 0);
    EXPECT_EQ(standby.read(), QStringLiteral("tok-slow"));

    // The store now refuses the calls it held; the abandoned jobs end with nobody listening.
    ASSERT_TRUE(test::waitUntil([&] { return service.callsAnswered() > 0; }, 5000));
    // Keeps the event loop turning so that the late answer can reach the abandoned job before the
    // refusals follow. The stand-by must come through both unchanged.
    QTest::qWait(300);
    service.refuseHeldNow();
    QTest::qWait(300);
    EXPECT_EQ(standby.read(), QStringLiteral("tok-slow"));
}

TEST_F(BareBusScenario, AnyOtherFailureOfTheSecretServicePassesToTheCaller) {
    test::FakeSecretService service(/*answerAfterMs=*/0);
    ASSERT_TRUE(service.registered());
    // The service answers without delay and the limit is long, so the failures below come from its
    // answers and not from a timeout, which would lead to the stand-by instead.
    SecureTokenStorage storage({}, std::chrono::milliseconds(5000));
    core::StandbyTokenStore& standby = storage.standby();

    const auto saveFailure = test::caught<SecureStorageException>(test::failureOf(
        [&] { runTask(storage.saveClinicToken(QStringLiteral("tok-never-logged"))); }));
    ASSERT_TRUE(saveFailure);
    // The exception text may end up in a log, so it must not quote the token.
    EXPECT_EQ(std::string(saveFailure->what()).find("tok-never-logged"), std::string::npos);
    EXPECT_TRUE(test::caught<SecureStorageException>(
        test::failureOf([&] { runTask(storage.readClinicToken()); })));
    EXPECT_TRUE(test::caught<SecureStorageException>(
        test::failureOf([&] { runTask(storage.clearClinicToken()); })));
    // The save failed and said so, so no copy may be left in memory.
    EXPECT_EQ(standby.read(), std::nullopt);
}

TEST_F(BareBusScenario, APromptNobodyAnswersInTimeLeavesTheStandbyToServeAndStaysForThePerson) {
    test::FakeUnansweredPromptService service;
    ASSERT_TRUE(service.registered());
    SecureTokenStorage storage({}, std::chrono::milliseconds(300));

    QElapsedTimer clock;
    clock.start();
    // Saving must first make a keyring; reading must unlock the entry found.
    runTask(storage.saveClinicToken(QStringLiteral("tok-this-run")));
    EXPECT_EQ(runTask(storage.readClinicToken()), QStringLiteral("tok-this-run"));
    // Two calls of 300 ms each come to about 600 ms, so this bound fails if either of them waits
    // for the prompt instead of its limit.
    EXPECT_LT(clock.elapsed(), 1500);
    // One prompt for the save and one for the read: the read asks the service again and does not
    // go to the stand-by at once.
    EXPECT_EQ(service.promptsShown(), 2);
    EXPECT_EQ(storage.standby().read(), QStringLiteral("tok-this-run"));
    // Answered later, a prompt unlocks the keyring for the next call: nothing takes it away.
    QTest::qWait(200);
    // The calls stop waiting but leave their prompts open. The pause above gives a dismissal time
    // to arrive, if one had been sent.
    EXPECT_EQ(service.promptsDismissed(), 0);
}

}  // namespace
}  // namespace mirelo::clinic
