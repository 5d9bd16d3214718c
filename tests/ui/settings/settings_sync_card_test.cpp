/*
 * Tests the card that uploads queued data to the clinic server, from the unlinked state through
 * pressing upload to removing the link. A loopback server plays the clinic: a test sets its
 * answers, loads a linked document, often changes the answers, and only then presses a button.
 * That order matters because loading may already talk to the server, and an active link at that
 * moment could empty the queue too early. Results are read from the snack text, the rows of the
 * card, and in places from the state, the stored document or the requests the server saw.
 */
#include <QTest>

#include "clinic/clinic_server_gateway.h"
#include "settings_page_fixture.h"
#include "support/clinic_test_server.h"
#include "support/state_with_clinic_server.h"
#include "ui/settings/settings_sync_card.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/app_switch.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/switch_tile.h"

namespace mirelo::ui {
namespace {

using test::jsonAnswer;
using test::kNamespace;
using test::runTask;
using test::SeenRequest;
using test::SettingsPageTest;
using test::settle;
using test::StateWithClinicServer;

// The settings page over a state linked to the loopback clinic server.
class SettingsSyncTest : public test::SettingsPageTest {
  protected:
    // Loads `document` with a link token, talking to `url` (the test server unless given).
    void loadLinked(const core::Json& document, QString url = {}) {
        // The token and the document have to be in place before the state is built and loaded,
        // since loading is what picks up the link. Waiting for idle at the end keeps a sync
        // started by the load from mixing with the one a test starts.
        tokens.save(QStringLiteral("tok-1"));
        storeDocument(document);
        buildState(
            {.clinic = &gateways, .defaultClinicBaseUrl = url.isEmpty() ? server.baseUrl() : url});
        loadState();
        waitIdle();
    }

    // Says the link is active when asked about it, and gives any other request the chosen status
    // with an empty object, so one handler serves both steps of an upload.
    void answerLinkedAnd(int uploadStatus) {
        server.respond([uploadStatus](const SeenRequest& request) {
            if (request.path == kNamespace + "/me") {
                return jsonAnswer(200, R"({"linked":true,"patient_id":41})");
            }
            return jsonAnswer(uploadStatus, "{}");
        });
    }

    // A failed assertion in here leaves this helper, not the test that called it; the test is
    // marked as failed but goes on.
    void waitIdle() {
        ASSERT_TRUE(test::waitUntil([this] { return !state->isSyncing(); }));
    }

    // Two events five minutes apart, which the card counts as "2" pending.
    static core::Json twoQueued() {
        return core::Json::array(
            {StateWithClinicServer::eventItem("a", "2025-03-04T09:00:00.000"),
             StateWithClinicServer::eventItem("b", "2025-03-04T09:05:00.000")});
    }

    SettingsSyncCard& card() { return *page().syncCard(); }

    test::ClinicTestServer server;
    clinic::ClinicServerGatewayFactory gateways{tokens, std::chrono::milliseconds(5000)};
};

TEST_F(SettingsPageTest, WithoutALinkTheUploadCardOffersNothingToDo) {
    setLanguage("en");
    SettingsSyncCard& card = *page().syncCard();
    EXPECT_EQ(rowText(card.connectionRow()),
              QStringLiteral("Not connected to Orvane | No clinical link yet."));
    EXPECT_FALSE(card.showsConnectionDone());
    EXPECT_EQ(rowText(card.lastSyncRow()),
              QStringLiteral("Last upload | No completed uploads yet"));
    EXPECT_EQ(rowText(card.pendingRow()), QStringLiteral("Pending data | 0"));
    EXPECT_FALSE(card.shareNotesTile()->isVisible());
    EXPECT_FALSE(card.disconnectButton()->isVisible());
    EXPECT_TRUE(card.syncButton()->isVisible());
    // Without a link the upload button stays in view but cannot be pressed, while the disconnect
    // button and the share switch are hidden altogether.
    EXPECT_FALSE(card.syncButton()->isEnabled());
}

TEST_F(SettingsSyncTest, ARejectedLinkNeedsRenewalAndCanStillBeRetried) {
    // The server answers properly but says the link is not active. That is a refusal, not a
    // network failure, and should lead to the request to renew.
    server.respond([](const SeenRequest&) { return jsonAnswer(200, R"({"linked":false})"); });
    core::Json document = StateWithClinicServer::linkedDocument();
    document["shareFreeTextNotes"] = true;
    document["clinicLastSyncAt"] = "2025-03-03T18:05:00.000";
    loadLinked(document);
    // Loading alone does not bring up the renewal message; it appears after the press below.
    EXPECT_EQ(rowText(card().connectionRow()),
              QStringLiteral("Connected to Orvane | ana@clinic.pt"));
    EXPECT_TRUE(card().showsConnectionDone());

    ASSERT_TRUE(test::click(card().syncButton()));
    ASSERT_TRUE(test::waitUntil([this] { return !snack().isEmpty(); }));
    waitIdle();
    EXPECT_EQ(rowText(card().connectionRow()),
              QStringLiteral("The connection needs to be renewed | ana@clinic.pt"));
    EXPECT_FALSE(card().showsConnectionDone());
    // The refused attempt must not count as an upload, so the row still shows the time from the
    // stored document.
    EXPECT_EQ(rowText(card().lastSyncRow()),
              QStringLiteral("Last upload | Monday, March 3, 2025 18:05"));
    EXPECT_TRUE(card().syncButton()->isEnabled());
    EXPECT_TRUE(card().disconnectButton()->isVisible());
    EXPECT_TRUE(card().disconnectButton()->isEnabled());

    SwitchTile* share = card().shareNotesTile();
    ASSERT_TRUE(share->isVisible());
    EXPECT_TRUE(share->isOn());
    EXPECT_EQ(share->control()->accessibleName(), QStringLiteral("Share free-text notes"));
    share->control()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(share->control(), Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([this] { return !state->shareFreeTextNotes(); }));
    // The default of true makes an absent key fail here: the switch has to be stored as an
    // explicit false.
    EXPECT_FALSE(storedDocument().value(QStringLiteral("shareFreeTextNotes")).toBool(true));
    EXPECT_FALSE(share->isOn());
}

// One press of the upload button: whether two events are queued, whether the server can be
// reached, and then the expected message and pending count. The name becomes part of the test's
// name.
struct SyncPressCase {
    const char* name;
    bool queued;
    bool reachable;
    const char* message;
    int pendingAfter;
};

class SyncButtonMessage : public SettingsSyncTest,
                          public testing::WithParamInterface<SyncPressCase> {};

TEST_P(SyncButtonMessage, FollowsWhatTheQueueHeldBeforeThePress) {
    const SyncPressCase& given = GetParam();
    // Loading uploads nothing: the server calls the link inactive until the press.
    server.respond([](const SeenRequest&) { return jsonAnswer(200, R"({"linked":false})"); });
    loadLinked(
        StateWithClinicServer::linkedDocument(given.queued ? twoQueued() : core::Json::array()),
        given.reachable ? QString() : QStringLiteral("http://127.0.0.1:1"));
    // From here the link counts as active and uploads are accepted. Set any earlier, the load
    // itself could send the queue and leave the press with nothing to do.
    answerLinkedAnd(201);
    if (given.queued) {
        EXPECT_EQ(card().pendingRow()->bodyLabel()->text(), QStringLiteral("2"));
    }
    ASSERT_TRUE(test::click(card().syncButton()));
    ASSERT_TRUE(test::waitUntil([this] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), QString::fromUtf8(given.message));
    waitIdle();
    settle();
    // A failed upload keeps both events for a later try, while a successful one empties the queue.
    EXPECT_EQ(card().pendingRow()->bodyLabel()->text(), QString::number(given.pendingAfter));
    EXPECT_TRUE(card().syncButton()->isEnabled());
}

// The first and last cases both end with 0 pending and differ in their message alone, so the card
// has to remember what was queued before the press.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyncButtonMessage,
    testing::Values(
        SyncPressCase{"EmptyQueue", false, true, "There is no pending data to upload.", 0},
        SyncPressCase{"Unreachable", true, false,
                      "Synchronization is unavailable right now. Data remains stored on this "
                      "device.",
                      2},
        SyncPressCase{"Uploaded", true, true, "Synchronization completed.", 0}),
    [](const testing::TestParamInfo<SyncPressCase>& info) { return info.param.name; });

TEST_F(SettingsSyncTest, WhileAnUploadRunsTheButtonsWaitAndASecondPressDoesNothing) {
    server.respond([](const SeenRequest&) { return jsonAnswer(200, R"({"linked":false})"); });
    loadLinked(StateWithClinicServer::linkedDocument(twoQueued()));
    answerLinkedAnd(201);
    // Starts the record of requests afresh, so the count at the end covers the press and not the
    // loading.
    server.forget();
    // Holding back the answer about the link keeps the upload running for as long as the checks on
    // the busy state need.
    server.hold(kNamespace + "/me");
    ASSERT_TRUE(test::click(card().syncButton()));
    ASSERT_TRUE(test::waitUntil([this] { return card().syncButton()->isBusy(); }));
    EXPECT_FALSE(card().syncButton()->isEnabled());
    EXPECT_FALSE(card().disconnectButton()->isEnabled());
    // Sent while the first upload is still held. The disabled button has to ignore it, and the
    // single request counted at the end shows that it did.
    QTest::mouseClick(card().syncButton(), Qt::LeftButton);
    server.release();
    ASSERT_TRUE(test::waitUntil([this] { return !snack().isEmpty(); }));
    waitIdle();
    settle();
    EXPECT_EQ(snack(), QStringLiteral("Synchronization completed."));
    EXPECT_FALSE(card().syncButton()->isBusy());
    EXPECT_TRUE(card().disconnectButton()->isEnabled());
    EXPECT_EQ(server.requestsTo(kNamespace + "/me").size(), 1U);
}

TEST_F(SettingsSyncTest, DisconnectingAsksThenEmptiesTheCountAndMarksCheckInsSynced) {
    server.respond([](const SeenRequest&) { return jsonAnswer(200, R"({"linked":false})"); });
    // A check-in still marked as pending, to see what becomes of it when the link goes away.
    core::Json checkIn = core::Json::object();
    checkIn["id"] = "c1";
    checkIn["createdAt"] = "2025-03-04T08:00:00.000";
    checkIn["syncStatus"] = "pending";
    loadLinked(StateWithClinicServer::linkedDocument(twoQueued(), core::Json::array({checkIn})));
    ASSERT_EQ(card().pendingRow()->bodyLabel()->text(), QStringLiteral("2"));

    ASSERT_TRUE(test::click(card().disconnectButton()));
    auto* dialog = openDialog<AppDialog>();
    ASSERT_NE(dialog, nullptr);
    // Escape stands for changing one's mind: the dialog closes and the link has to remain.
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([] { return openDialogCount() == 0; }));
    settle();
    EXPECT_TRUE(state->clinicLinked());

    ASSERT_TRUE(test::click(card().disconnectButton()));
    dialog = openDialog<AppDialog>();
    ASSERT_NE(dialog, nullptr);
    // Searched for inside the dialog, so the button that confirms is pressed and not the one on
    // the card that opened it.
    ASSERT_TRUE(test::click(dialog->findChild<QPushButton*>(QStringLiteral("disconnectButton"))));
    ASSERT_TRUE(
        test::waitUntil([this] { return snack() == QLatin1String("Orvane link removed."); }));
    settle();
    EXPECT_EQ(rowText(card().pendingRow()), QStringLiteral("Pending data | 0"));
    EXPECT_EQ(rowText(card().connectionRow()),
              QStringLiteral("Not connected to Orvane | No clinical link yet."));
    EXPECT_FALSE(card().disconnectButton()->isVisible());
    EXPECT_FALSE(card().shareNotesTile()->isVisible());
    EXPECT_FALSE(card().syncButton()->isEnabled());
    // The check-in itself is kept on the device; just its status changes, so it is no longer
    // waiting for a clinic that is not linked.
    ASSERT_EQ(state->checkIns().size(), 1);
    EXPECT_EQ(state->checkIns().constFirst().syncStatus, core::SyncStatus::synced);
    // The stored token has to go too, or the link would be gone from the screen while its
    // credentials stayed behind.
    EXPECT_FALSE(tokens.read().has_value());
}

}  // namespace
}  // namespace mirelo::ui
