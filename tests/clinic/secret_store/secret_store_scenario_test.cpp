// Runs only inside a session prepared by run_secret_store_scenario.sh, which names the scenario.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "clinic/clinic_transport_exceptions.h"
#include "clinic/secret_store/fake_secret_service.h"
#include "clinic/secure_token_storage.h"
#include "core/app_state.h"
#include "support/failure_capture.h"
#include "support/run_task.h"
#include "support/state_parts.h"

namespace mirelo::clinic {
namespace {

using test::runTask;

class SecretStoreScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        if (qEnvironmentVariable("MIRELO_SECRET_STORE_SCENARIO") != scenario()) {
            GTEST_SKIP() << "runs in the " << scenario().toStdString() << " scenario only";
        }
    }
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
    EXPECT_EQ(standby.read(), std::nullopt);

    runTask(storage.clearClinicToken());
    // A store that answers "nothing" is believed even when the stand-by holds a token.
    standby.save(QStringLiteral("only-in-memory"));
    EXPECT_EQ(runTask(storage.readClinicToken()), std::nullopt);
    EXPECT_EQ(readInALaterRun(), std::nullopt);
}

QString legacyDocument(const QString& token) {
    return QStringLiteral(
               R"({"localeCode":"en","clinicLinkToken":"%1","clinicPatientEmail":"a@b.c",)"
               R"("clinicConsentGranted":false,"syncQueue":[]})")
        .arg(token);
}

TEST_F(KeyringScenario, ALegacyTokenMovesIntoTheSecretServiceAndLeavesTheDocument) {
    SecureTokenStorage storage;
    const test::StateWiring wiring{.defaultClinicBaseUrl = QStringLiteral("https://clinic.example"),
                                   .tokens = &storage};
    {
        test::StateParts parts(test::FakeClock::microsAt(2025, 3, 4, 9));
        parts.storeText(legacyDocument(QStringLiteral("legacy-tok-1")));
        parts.buildState(wiring);
        const core::AppState& state = parts.loadState();
        EXPECT_TRUE(state.clinicLinked());
        EXPECT_TRUE(state.clinicConnectionValid());
        EXPECT_EQ(readInALaterRun(), QStringLiteral("legacy-tok-1"));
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
        EXPECT_FALSE(parts.savedText().contains(QLatin1String("legacy-tok-2")));
    }
    runTask(storage.clearClinicToken());
}

// Without a store to ask, the token lives in this process only.
void expectStandbyForThisRunOnly() {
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
    SecureTokenStorage storage(std::chrono::milliseconds(300));
    core::StandbyTokenStore& standby = storage.standby();

    QElapsedTimer clock;
    clock.start();
    runTask(storage.saveClinicToken(QStringLiteral("tok-slow")));
    EXPECT_EQ(runTask(storage.readClinicToken()), QStringLiteral("tok-slow"));
    EXPECT_LT(clock.elapsed(), 1400);  // both gave up before the store answered anything
    EXPECT_GT(service.callsSeen(), 0);
    EXPECT_EQ(standby.read(), QStringLiteral("tok-slow"));

    // The store now refuses the calls it held; the abandoned jobs end with nobody listening.
    ASSERT_TRUE(test::waitUntil([&] { return service.callsAnswered() > 0; }, 5000));
    QTest::qWait(300);
    service.refuseHeldNow();
    QTest::qWait(300);
    EXPECT_EQ(standby.read(), QStringLiteral("tok-slow"));
}

TEST_F(BareBusScenario, AnyOtherFailureOfTheSecretServicePassesToTheCaller) {
    test::FakeSecretService service(/*answerAfterMs=*/0);
    ASSERT_TRUE(service.registered());
    SecureTokenStorage storage(std::chrono::milliseconds(5000));
    core::StandbyTokenStore& standby = storage.standby();

    const auto saveFailure = test::caught<SecureStorageException>(test::failureOf(
        [&] { runTask(storage.saveClinicToken(QStringLiteral("tok-never-logged"))); }));
    ASSERT_TRUE(saveFailure);
    EXPECT_EQ(std::string(saveFailure->what()).find("tok-never-logged"), std::string::npos);
    EXPECT_TRUE(test::caught<SecureStorageException>(
        test::failureOf([&] { runTask(storage.readClinicToken()); })));
    EXPECT_TRUE(test::caught<SecureStorageException>(
        test::failureOf([&] { runTask(storage.clearClinicToken()); })));
    EXPECT_EQ(standby.read(), std::nullopt);
}

}  // namespace
}  // namespace mirelo::clinic
