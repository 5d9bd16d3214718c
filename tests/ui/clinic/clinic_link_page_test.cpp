/*
 * Drives the clinic link form inside the running app against a test server on the same machine. A
 * test calls open() or openLinked() first, as these set `page`, then uses fill() and connect() and
 * reads the snack, the notice, the form and the requests the server saw. Linking and uploading go
 * on in the background, so results are read after a wait. The server's answers have to be set
 * before the action that needs them.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/app_state.h"
#include "core/copy_text.h"
#include "support/clinic_test_server.h"
#include "support/run_task.h"
#include "ui/clinic/clinic_link_page.h"
#include "ui/home/mirelo_home.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/app_check_box.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/check_box_row.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/navigation_bar.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

using test::jsonAnswer;
using test::settle;

// Used both for the button in the navigation bar and for the screen behind it, so the two have to
// share one numbering.
constexpr int kClinicTab = 5;
const std::string kNamespace = "/wp-json/ov-mirelo/v1";

// Builds its own English copy, so the expected text does not depend on the language the app is in.
QString en(const char* key) {
    return core::CopyText(QStringLiteral("en")).t(QString::fromLatin1(key));
}

// The same id is used for the queue entry and for the event in its payload; key "1" gives
// "event:calm_step_used:1". Different keys keep the entries distinct.
QJsonObject queuedEvent(const QString& key) {
    const QString id = QStringLiteral("event:calm_step_used:") + key;
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("type"), "event"},
        {QStringLiteral("payload"), QJsonObject{{QStringLiteral("client_event_id"), id},
                                                {QStringLiteral("event_type"), "calm_step_used"},
                                                {QStringLiteral("event_data"), QJsonObject()}}},
        {QStringLiteral("createdAt"), "2025-03-04T08:00:00"},
        {QStringLiteral("status"), "pending"},
        {QStringLiteral("attempts"), 0}};
}

// The home shell in English, linked to a loopback clinic server, on the clinic tab reached
// through the navigation bar.
class ClinicLinkPageTest : public testing::Test {
  protected:
    // The three values set here replace any of the same name in `document`. An empty `serverUrl`
    // means the fixture's own server. The stored document and the server address have to be in
    // place before start().
    void open(QJsonObject document = {}, QString serverUrl = {}) {
        document.insert(QStringLiteral("localeCode"), "en");
        document.insert(QStringLiteral("welcomeCompleted"), true);
        document.insert(QStringLiteral("privacyAccepted"), true);
        harness.storeDocument(document);
        harness.useClinicServer(serverUrl.isEmpty() ? server.baseUrl() : serverUrl);
        AppRoot& root = harness.start();
        auto* home = qobject_cast<MireloHome*>(root.currentScreen());
        // ASSERT macros return from the function they stand in, which is why these helpers return
        // nothing and hand the page over through a member.
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(test::click(home->navigationBar()->destination(kClinicTab)));
        settle();
        page = qobject_cast<ClinicLinkPage*>(home->tabScreen(kClinicTab));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isVisible());
    }

    // Linked as patient 41, with two events waiting that the server has not yet taken.
    void openLinked() {
        harness.tokens.save(QStringLiteral("tok-41"));
        // This one answer goes to every request, whatever its path, until a test sets another.
        server.respond(
            [](const test::SeenRequest&) { return jsonAnswer(200, R"({"linked":false})"); });
        open({{QStringLiteral("clinicPatientEmail"), "ana@clinic.pt"},
              {QStringLiteral("clinicPatientId"), 41},
              {QStringLiteral("clinicConsentGranted"), true},
              {QStringLiteral("clinicBaseUrl"), server.baseUrl()},
              {QStringLiteral("syncQueue"), QJsonArray{queuedEvent("1"), queuedEvent("2")}}});
        // The sync that may run at start has to end before the server forgets, otherwise its
        // requests would be counted as the test's own.
        ASSERT_TRUE(test::waitUntil([this] { return !state().isSyncing(); }));
        server.forget();
    }

    // The server links as `linkAnswer` says and takes every upload.
    void answerLink(std::string linkAnswer) {
        // The answer is captured by value, because the handler is still called long after this
        // function has returned.
        server.respond([linkAnswer](const test::SeenRequest& request) {
            if (request.path == kNamespace + "/link-patient") {
                return jsonAnswer(200, linkAnswer);
            }
            if (request.path == kNamespace + "/me") {
                return jsonAnswer(200, R"({"linked":true})");
            }
            return jsonAnswer(201, "{}");
        });
    }

    // The click gives the field the focus, and selecting everything makes the typed keys replace
    // the old text instead of adding to it.
    void type(QLineEdit* field, const QString& text) {
        ASSERT_TRUE(test::click(field));
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    void fill(const QString& email, const QString& code, bool consent) {
        type(page->emailField(), email);
        type(page->codeField(), code);
        // A click on the label toggles the box, so it is made only when the box differs from what
        // is wanted. Going through the label also shows that the text can be clicked, not just the
        // box.
        if (page->consent()->box()->isChecked() != consent) {
            ASSERT_TRUE(test::click(page->consent()->label()));
        }
    }

    // Presses the connect button and waits for the attempt to end.
    void connect() {
        ASSERT_TRUE(test::click(page->connectButton()));
        // An attempt turned down before anything is sent ends this wait as well, so connect() also
        // serves the test without consent.
        ASSERT_TRUE(test::waitUntil([this] { return !page->isLinking(); }));
        settle();
    }

    core::AppState& state() { return harness.root->state(); }
    // Without a snack host the text is empty, so a comparison fails with a readable message
    // instead of reading through a null pointer.
    QString snack() const {
        SnackHost* host = SnackHost::find(page);
        return host == nullptr ? QString() : host->currentText();
    }
    QString noticeTitle() const { return page->notice()->row()->titleLabel()->text(); }
    QString noticeBody() const { return page->notice()->row()->bodyLabel()->text(); }
    // `path` is the part after the namespace, such as "/routine".
    std::size_t requestsTo(const char* path) const {
        return server.requestsTo(kNamespace + path).size();
    }

    // Declared before the harness, so it is destroyed after it: the app goes down while its server
    // is still there.
    test::ClinicTestServer server;
    test::RootHarness harness;
    ClinicLinkPage* page = nullptr;
};

TEST_F(ClinicLinkPageTest, NotLinkedShowsTheEmptyFormAndTheLockedNotice) {
    open();
    EXPECT_EQ(noticeTitle(), QStringLiteral("No clinical link yet."));
    EXPECT_EQ(noticeBody(), QStringLiteral("Clinical data is not sent without authorization."));
    EXPECT_EQ(page->emailField()->text(), QString());
    EXPECT_EQ(page->emailField()->accessibleName(), QStringLiteral("Patient email"));
    EXPECT_EQ(page->codeField()->accessibleName(), QStringLiteral("Link code"));
    EXPECT_FALSE(page->consent()->box()->isChecked());
    EXPECT_EQ(page->consent()->box()->accessibleName(), en("consentShare"));
    EXPECT_EQ(page->connectButton()->text(), QStringLiteral("Connect to Orvane"));
    EXPECT_TRUE(page->emailField()->inputMethodHints().testFlag(Qt::ImhEmailCharactersOnly));
}

TEST_F(ClinicLinkPageTest, WithoutConsentNothingIsSent) {
    open();
    fill(QStringLiteral("ana@clinic.pt"), QStringLiteral("A-77"), false);
    connect();
    EXPECT_EQ(snack(), QStringLiteral("Consent is required to connect to Orvane."));
    // The whole list is checked, not just the link request, so no other call may slip out without
    // consent either.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(page->emailField()->text(), QStringLiteral("ana@clinic.pt"));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("A-77"));
    EXPECT_TRUE(page->connectButton()->isEnabled());
}

TEST_F(ClinicLinkPageTest, LinksWithAnAddressInCapitalsAndSendsTheRoutine) {
    open();
    answerLink(R"({"success":true,"token":"tok-new","patient_id":5})");
    // Holding the answer back keeps the attempt open long enough to see the busy button. It must
    // be released before the wait for the end, or that wait could not succeed.
    server.hold(kNamespace + "/link-patient");
    fill(QStringLiteral("  Ana.Silva@Clinic.PT "), QStringLiteral(" A-77 "), true);
    ASSERT_TRUE(test::click(page->connectButton()));
    ASSERT_TRUE(test::waitUntil([this] { return requestsTo("/link-patient") == 1; }));
    EXPECT_TRUE(page->connectButton()->isBusy());
    EXPECT_FALSE(page->connectButton()->isEnabled());
    QTest::keyClick(page->codeField(), Qt::Key_Return);  // a second press does nothing
    server.release();
    ASSERT_TRUE(test::waitUntil([this] { return !page->isLinking(); }));
    settle();

    EXPECT_EQ(snack(), QStringLiteral("Clinical link active."));
    // Still one request, which shows that Return in the code field was ignored while the first
    // attempt was running.
    EXPECT_EQ(requestsTo("/link-patient"), 1u);
    const auto link = core::Json::parse(server.requestsTo(kNamespace + "/link-patient")[0].body);
    // The address is trimmed and put in lower case for the request, while the code is trimmed but
    // keeps its capitals. The fields themselves stay as typed, as checked further down.
    EXPECT_EQ(link["email"], "ana.silva@clinic.pt");
    EXPECT_EQ(link["link_code"], "A-77");
    EXPECT_EQ(noticeTitle(), QStringLiteral("Clinical link active."));
    EXPECT_EQ(noticeBody(), QStringLiteral("Patient email: ana.silva@clinic.pt"));
    EXPECT_EQ(page->emailField()->text(), QStringLiteral("  Ana.Silva@Clinic.PT "));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral(" A-77 "));
    EXPECT_TRUE(page->consent()->box()->isChecked());
    EXPECT_FALSE(page->connectButton()->isBusy());

    // The routine goes out after the link is made and must carry the token just received.
    ASSERT_TRUE(test::waitUntil([this] { return requestsTo("/routine") == 1; }));
    EXPECT_EQ(server.requestsTo(kNamespace + "/routine")[0].header("Authorization"),
              "Bearer tok-new");
    ASSERT_TRUE(test::waitUntil([this] { return state().syncQueue().isEmpty(); }));
}

// `what` becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores. `messageKey` is the key of the text expected in the snack.
struct FailedLink {
    const char* what;
    test::CannedAnswer answer;
    const char* messageKey;
};

class ClinicLinkFailureTest : public ClinicLinkPageTest,
                              public testing::WithParamInterface<FailedLink> {};

TEST_P(ClinicLinkFailureTest, ShowsOurMessageAndKeepsTheForm) {
    open();
    const test::CannedAnswer answer = GetParam().answer;
    server.respond([answer](const test::SeenRequest&) { return answer; });
    fill(QStringLiteral("ana@clinic.pt"), QStringLiteral("A-77"), true);
    connect();
    EXPECT_EQ(snack(), en(GetParam().messageKey));
    EXPECT_FALSE(state().clinicLinked());
    EXPECT_EQ(noticeTitle(), QStringLiteral("No clinical link yet."));
    EXPECT_EQ(page->emailField()->text(), QStringLiteral("ana@clinic.pt"));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("A-77"));
    EXPECT_TRUE(page->consent()->box()->isChecked());
    EXPECT_TRUE(page->connectButton()->isEnabled());
}

// A server that says no, by an error status or by "success": false, gives the link message, even
// when a 500 comes with an HTML body. A 200 that cannot be used gives the technical message: a
// body that is not JSON, or a token that is a number and not a string.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClinicLinkFailureTest,
    testing::Values(
        FailedLink{"refused", test::wordpressError(403, "invalid_code"), "clinicLinkFailed"},
        FailedLink{"notLinked", jsonAnswer(200, R"({"success":false})"), "clinicLinkFailed"},
        FailedLink{"serverError", jsonAnswer(500, "<html>Fatal error</html>"), "clinicLinkFailed"},
        FailedLink{"notJson", jsonAnswer(200, "<html>maintenance</html>"), "clinicTechnicalError"},
        FailedLink{"wrongType", jsonAnswer(200, R"({"success":true,"token":7})"),
                   "clinicTechnicalError"}),
    [](const testing::TestParamInfo<FailedLink>& info) { return info.param.what; });

TEST_F(ClinicLinkPageTest, NoNetworkIsATechnicalError) {
    // Nothing is expected to listen on this port of the local machine, so the connection fails
    // without any outside network.
    open({}, QStringLiteral("http://127.0.0.1:1"));
    fill(QStringLiteral("ana@clinic.pt"), QStringLiteral("A-77"), true);
    connect();
    EXPECT_EQ(snack(), QStringLiteral("Orvane could not be reached right now. Try again later."));
    EXPECT_FALSE(state().clinicLinked());
}

TEST_F(ClinicLinkPageTest, ALanguageChangeUndoesAnUnsavedTickButNotTheTyping) {
    open();
    fill(QStringLiteral("ana@clinic.pt"), QStringLiteral("A-77"), true);
    test::runTask(state().setLocale(QStringLiteral("fr")));
    settle();
    // Consent was never saved, so the box falls back to the stored state, which is unticked. The
    // typed text has no such stored state to return to and stays.
    EXPECT_FALSE(page->consent()->box()->isChecked());
    EXPECT_EQ(page->emailField()->text(), QStringLiteral("ana@clinic.pt"));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("A-77"));
    EXPECT_EQ(page->connectButton()->text(),
              core::CopyText(QStringLiteral("fr")).t(QStringLiteral("linkPatient")));
}

TEST_F(ClinicLinkPageTest, LinkedShowsTheStoredAddressWithoutOverwritingTyping) {
    openLinked();
    EXPECT_EQ(noticeTitle(), QStringLiteral("Clinical link active."));
    EXPECT_EQ(noticeBody(), QStringLiteral("Patient email: ana@clinic.pt"));
    EXPECT_EQ(page->emailField()->text(), QStringLiteral("ana@clinic.pt"));
    EXPECT_TRUE(page->consent()->box()->isChecked());

    // Half an address, different from the stored one, so a refresh that wrote the stored address
    // back would show.
    type(page->emailField(), QStringLiteral("new@cl"));
    test::runTask(state().setLocale(QStringLiteral("es")));
    settle();
    EXPECT_EQ(page->emailField()->text(), QStringLiteral("new@cl"));
    // Here the consent is stored as granted, so the same refresh leaves the box ticked.
    EXPECT_TRUE(page->consent()->box()->isChecked());
}

TEST_F(ClinicLinkPageTest, LinkingAnotherPatientNeverSendsTheOldQueue) {
    openLinked();
    // Patient 77 takes the place of patient 41, whose two events are still in the queue when the
    // new link is made.
    answerLink(R"({"success":true,"token":"tok-77","patient_id":77})");
    fill(QStringLiteral("rui@clinic.pt"), QStringLiteral("B-12"), true);
    connect();
    EXPECT_EQ(snack(), QStringLiteral("Clinical link active."));
    // Waiting for the routine and then for the sync to end gives the old events every chance to go
    // out; a count of zero taken earlier would prove nothing. The empty queue then shows that they
    // were dropped, not kept for later.
    ASSERT_TRUE(test::waitUntil([this] { return requestsTo("/routine") == 1; }));
    ASSERT_TRUE(test::waitUntil([this] { return !state().isSyncing(); }));
    EXPECT_EQ(requestsTo("/event"), 0u);
    EXPECT_TRUE(state().syncQueue().isEmpty());
    EXPECT_EQ(noticeBody(), QStringLiteral("Patient email: rui@clinic.pt"));
}

}  // namespace
}  // namespace mirelo::ui
