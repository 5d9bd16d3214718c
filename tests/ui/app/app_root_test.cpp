/*
 * Walks the app from its first screen to the home tabs against a stored document that each test
 * prepares. Buttons are pressed, the event loop is settled, and then both the screen shown and the
 * stored document are checked, since a step counts only once it is saved. Calling harness.start()
 * again stands for a restart and reads what the run before it stored. Switches on the harness's
 * store make writes fail or hold reads back, to show what the app does while storage refuses or is
 * slow. HomeTest builds on the same fixture with welcome and consent already done.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "core/app_localizations.h"
#include "core/copy_text.h"
#include "ui/home/home_app_bar.h"
#include "ui/home/mirelo_home.h"
#include "ui/onboarding/clinic_notice.h"
#include "ui/onboarding/privacy_consent_page.h"
#include "ui/onboarding/welcome_page.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/language_menu_button.h"
#include "ui/widgets/logo_view.h"
#include "ui/widgets/navigation_bar.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

using test::settle;
using Screen = AppRoot::Screen;

// The welcome page and its clinic notice take their texts from AppLocalizations, while consent and
// home use CopyText through mainText below. An expected text has to come from the matching source.
QString welcomeText(const QString& code, const char* key) {
    return core::AppLocalizations(core::AppLocalizations::localeForCode(code))
        .text(QString::fromLatin1(key));
}

QString mainText(const QString& code, const char* key) {
    return core::CopyText(code).t(QString::fromLatin1(key));
}

// Triggers the entry directly without opening the menu, so no popup loop runs. Settling afterwards
// lets queued rebuilds finish before the caller reads any text.
void chooseLanguage(LanguageMenuButton& button, const QString& code) {
    auto* action = button.languageMenu()->findChild<QAction*>(QStringLiteral("language-") + code);
    ASSERT_NE(action, nullptr) << qPrintable(code);
    action->trigger();
    settle();
}

// Call this only while the welcome page is showing, as the cast gives null for other screens. The
// reference belongs to the current page, so fetch it again after a restart.
WelcomePage& welcomeOf(AppRoot& root) {
    auto* page = qobject_cast<WelcomePage*>(root.currentScreen());
    EXPECT_NE(page, nullptr);
    return *page;
}

// Needs the home screen to be current, which takes both stored flags. After a restart, pass the
// root of the new start.
MireloHome& homeOf(AppRoot& root) {
    auto* home = qobject_cast<MireloHome*>(root.currentScreen());
    EXPECT_NE(home, nullptr);
    return *home;
}

class AppRootTest : public testing::Test {
  protected:
    // GoogleTest makes a new fixture for each test, so documents and failure switches do not carry
    // over.
    test::RootHarness harness;
};

// Follows the whole first run with nothing stored beforehand. The document is read after each
// step, so a screen that moves on without saving its flag fails here.
TEST_F(AppRootTest, FirstStartLeadsFromWelcomeThroughConsentToTodayAndRemembersIt) {
    AppRoot& root = harness.start();
    ASSERT_EQ(root.screen(), Screen::welcome);

    welcomeOf(root).startButton()->click();
    settle();
    ASSERT_EQ(root.screen(), Screen::privacy);
    EXPECT_TRUE(harness.storedDocument().value(QStringLiteral("welcomeCompleted")).toBool());

    auto* consent = qobject_cast<PrivacyConsentPage*>(root.currentScreen());
    ASSERT_NE(consent, nullptr);
    // Nothing has chosen a language yet, so the Portuguese text is the default one.
    EXPECT_EQ(consent->findChild<QLabel*>(QStringLiteral("privacyTitle"))->text(),
              mainText(QStringLiteral("pt"), "privacyTitle"));
    consent->acceptButton()->click();
    settle();
    ASSERT_EQ(root.screen(), Screen::home);
    EXPECT_EQ(homeOf(root).currentIndex(), 0);
    EXPECT_TRUE(harness.storedDocument().value(QStringLiteral("privacyAccepted")).toBool());

    // The new start must skip welcome and consent on the strength of the stored flags. It is
    // checked through harness.root, since `root` refers to the first start.
    harness.start();
    EXPECT_EQ(harness.root->screen(), Screen::home);
}

TEST_F(AppRootTest, FirstScreenFollowsTheStoredFlags) {
    struct Case {
        bool welcomeCompleted;
        bool privacyAccepted;
        Screen expected;
    };
    // Welcome is decided first: with false and true, consent is already given but the app still
    // opens on welcome. Privacy shows only for true and false.
    for (const Case& c : {Case{false, false, Screen::welcome}, Case{true, false, Screen::privacy},
                          Case{true, true, Screen::home}, Case{false, true, Screen::welcome}}) {
        harness.storeDocument({{QStringLiteral("welcomeCompleted"), c.welcomeCompleted},
                               {QStringLiteral("privacyAccepted"), c.privacyAccepted}});
        EXPECT_EQ(harness.start().screen(), c.expected)
            << c.welcomeCompleted << " " << c.privacyAccepted;
    }
}

TEST_F(AppRootTest, AppOpensWhenTheStateCannotBeSaved) {
    harness.storeDocument(
        {{QStringLiteral("welcomeCompleted"), true}, {QStringLiteral("privacyAccepted"), true}});
    // Reading still works, so the flags are known; a save that fails during the start must not
    // keep the home screen away.
    harness.store.failWrites = true;
    EXPECT_EQ(harness.start().screen(), Screen::home);
}

// Writes begin to fail after the start, so the failure belongs to the button press alone.
TEST_F(AppRootTest, FailedSaveKeepsTheWelcomeScreenAndTheButtonWorksAgain) {
    AppRoot& root = harness.start();
    harness.store.failWrites = true;
    welcomeOf(root).startButton()->click();
    settle();
    ASSERT_EQ(root.screen(), Screen::welcome);
    // The button has to come back to life, or the user would be stuck on this page after one
    // failed save.
    EXPECT_TRUE(welcomeOf(root).startButton()->isEnabled());

    harness.store.failWrites = false;
    welcomeOf(root).startButton()->click();
    settle();
    EXPECT_EQ(root.screen(), Screen::privacy);
}

// As for the welcome page, but here the user must also be told, and consent that was not saved
// must not count as given.
TEST_F(AppRootTest, AFailedSaveOfTheConsentKeepsThePrivacyScreenAndSaysSo) {
    harness.storeDocument({{QStringLiteral("welcomeCompleted"), true}});
    AppRoot& root = harness.start();
    ASSERT_EQ(root.screen(), Screen::privacy);
    auto* consent = qobject_cast<PrivacyConsentPage*>(root.currentScreen());
    ASSERT_NE(consent, nullptr);
    SnackHost* snacks = SnackHost::find(consent);
    ASSERT_NE(snacks, nullptr);

    harness.store.failWrites = true;
    consent->acceptButton()->click();
    settle();
    EXPECT_EQ(root.screen(), Screen::privacy);
    // The message may appear later than settle() reaches, so its text is polled.
    EXPECT_TRUE(test::waitUntil(
        [&] { return snacks->currentText() == mainText(QStringLiteral("pt"), "saveFailed"); }));
    EXPECT_TRUE(consent->acceptButton()->isEnabled());
    // Read from the store rather than from the state: the refused write must have left no trace of
    // consent.
    EXPECT_FALSE(harness.storedDocument().value(QStringLiteral("privacyAccepted")).toBool());

    // The same page and the same button are used again, so the earlier failure must not have left
    // either in a broken state.
    harness.store.failWrites = false;
    consent->acceptButton()->click();
    settle();
    EXPECT_EQ(root.screen(), Screen::home);
    EXPECT_TRUE(harness.storedDocument().value(QStringLiteral("privacyAccepted")).toBool());
}

TEST_F(AppRootTest, TheLoadingScreenStaysUntilTheStoreAnswers) {
    harness.storeDocument(
        {{QStringLiteral("welcomeCompleted"), true}, {QStringLiteral("privacyAccepted"), true}});
    harness.store.holdReads = true;
    // open() is used here instead of start(), because the test has to look at the app while the
    // read is still held and does its own waiting for isLoaded().
    AppRoot& root = harness.open();
    // However many turns the event loop takes, a store that has not answered keeps the screen.
    for (int turn = 0; turn < 20; ++turn) {
        // settle() makes four passes, so twenty turns give the event loop eighty passes in which a
        // premature change of screen would show.
        settle();
    }
    EXPECT_EQ(root.screen(), Screen::loading);
    EXPECT_FALSE(root.isLoaded());

    harness.store.releaseReads();
    ASSERT_TRUE(test::waitUntil([&root] { return root.isLoaded(); }));
    EXPECT_EQ(root.screen(), Screen::home);
}

// The choice has to reach four places: the page's texts, the root's locale, the stored document
// and the consent page that comes next.
TEST_F(AppRootTest, WelcomeLanguageSwitchesItsTextsAtOnceAndTheConsentFollows) {
    AppRoot& root = harness.start();
    WelcomePage* welcome = &welcomeOf(root);
    chooseLanguage(*welcome->languageButton(), QStringLiteral("es"));

    ASSERT_EQ(root.currentScreen(), welcome);  // the same screen, re-texted
    EXPECT_EQ(welcome->startButton()->text(), welcomeText(QStringLiteral("es"), "start"));
    // The literal pins the Spanish word itself. The comparison above uses the app's own lookup on
    // both sides and would also pass if both fell back to another language.
    EXPECT_EQ(welcome->startButton()->text(), QStringLiteral("Empezar"));
    EXPECT_EQ(welcome->findChild<QLabel*>(QStringLiteral("headline"))->text(),
              welcomeText(QStringLiteral("es"), "headline"));
    EXPECT_EQ(root.locale().language(), QLocale::Spanish);
    EXPECT_EQ(harness.storedDocument().value(QStringLiteral("localeCode")).toString(),
              QStringLiteral("es"));

    welcome->startButton()->click();
    settle();
    auto* consent = qobject_cast<PrivacyConsentPage*>(root.currentScreen());
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ(consent->acceptButton()->text(), mainText(QStringLiteral("es"), "privacyAccept"));
}

// Goes through all four languages. The entries keep their native names each time, while the
// tooltip is translated and the check mark moves to the language just chosen.
TEST_F(AppRootTest, WelcomeLanguageMenuShowsNativeNamesAndMarksTheCurrentOne) {
    const QStringList native = {QStringLiteral("Português"), QStringLiteral("English"),
                                QStringLiteral("Español"), QStringLiteral("Français")};
    const QStringList codes = {QStringLiteral("pt"), QStringLiteral("en"), QStringLiteral("es"),
                               QStringLiteral("fr")};
    AppRoot& root = harness.start();
    for (qsizetype current = 0; current < codes.size(); ++current) {
        LanguageMenuButton* button = welcomeOf(root).languageButton();
        chooseLanguage(*button, codes.at(current));
        EXPECT_EQ(button->toolTip(), welcomeText(codes.at(current), "language"));
        const QList<QAction*> actions = button->languageMenu()->actions();
        ASSERT_EQ(actions.size(), 4);
        for (qsizetype i = 0; i < actions.size(); ++i) {
            EXPECT_EQ(actions.at(i)->text(), native.at(i));
            // Compared for every entry, so a mark left behind on the previous language fails as
            // well as one missing from the new.
            EXPECT_EQ(actions.at(i)->isChecked(), i == current) << qPrintable(codes.at(i));
        }
    }
}

TEST_F(AppRootTest, ClinicNoticeClosesWithoutLeavingTheWelcomeScreen) {
    AppRoot& root = harness.start();
    welcomeOf(root).clinicButton()->click();
    settle();
    auto* notice = root.findChild<ClinicNotice*>();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(),
              welcomeText(QStringLiteral("pt"), "clinicSoonTitle"));

    notice->findChild<QPushButton*>(QStringLiteral("understoodButton"))->click();
    settle();
    // Closing must delete the notice, not just hide it: findChild would still find a hidden one.
    // The deferred delete is carried out by settle().
    EXPECT_EQ(root.findChild<ClinicNotice*>(), nullptr);
    EXPECT_EQ(root.screen(), Screen::welcome);
    // Looking at the clinic notice must not count as having finished the welcome page.
    EXPECT_FALSE(root.state().welcomeCompleted());
}

// Stores the flags without starting the app, so each test makes its own start, with its own assets
// folder where it needs one.
class HomeTest : public AppRootTest {
  protected:
    void SetUp() override {
        harness.storeDocument({{QStringLiteral("welcomeCompleted"), true},
                               {QStringLiteral("privacyAccepted"), true}});
    }
};

// Unlike the welcome page's menu, this one lists the languages in the current language, so after
// choosing French the expected names are all French.
TEST_F(HomeTest, LanguageMenuSwitchesEveryTextAndTheChoiceSurvivesARestart) {
    MireloHome& home = homeOf(harness.start());
    LanguageMenuButton* button = home.appBar()->languageButton();
    EXPECT_EQ(button->toolTip(), mainText(QStringLiteral("pt"), "language"));
    chooseLanguage(*button, QStringLiteral("fr"));

    const QStringList frenchNames = {
        mainText(QStringLiteral("fr"), "portuguese"), mainText(QStringLiteral("fr"), "english"),
        mainText(QStringLiteral("fr"), "spanish"), mainText(QStringLiteral("fr"), "french")};
    QStringList shown;
    for (const QAction* action : button->languageMenu()->actions()) {
        shown.append(action->text());
        // No entry is marked in this menu, not even the language in use.
        EXPECT_FALSE(action->isChecked());
    }
    EXPECT_EQ(shown, frenchNames);
    EXPECT_EQ(button->toolTip(), mainText(QStringLiteral("fr"), "language"));
    EXPECT_EQ(home.navigationBar()->destination(0)->text(),
              mainText(QStringLiteral("fr"), "navToday"));

    // After the restart the French text can only come from the stored choice. A different tab is
    // read this time, the fifth.
    harness.start();
    EXPECT_EQ(homeOf(*harness.root).navigationBar()->destination(4)->text(),
              mainText(QStringLiteral("fr"), "navSettings"));
}

TEST_F(HomeTest, TabsAreMadeWhenFirstShownThenKeptAndTheSelectedTabIsNotRemembered) {
    MireloHome& home = homeOf(harness.start());
    ASSERT_NE(home.tabScreen(0), nullptr);
    // Starting the app makes the first tab's screen alone; the other five stay null until they are
    // visited.
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(home.tabScreen(i), nullptr) << i;
    }
    // The pointers are kept so that later lookups can be compared by identity: an equal pointer
    // means the screen was kept, not made anew.
    QList<QWidget*> screens;
    for (int i = 0; i < 6; ++i) {
        // A real mouse click, refused if the destination is hidden or covered; the change of tab
        // is then awaited.
        ASSERT_TRUE(test::click(home.navigationBar()->destination(i)));
        ASSERT_TRUE(test::waitUntil([&] { return home.currentIndex() == i; }));
        ASSERT_NE(home.tabScreen(i), nullptr);
        EXPECT_TRUE(home.tabScreen(i)->isVisible());
        screens.append(home.tabScreen(i));
    }
    EXPECT_FALSE(home.tabScreen(0)->isVisible());

    chooseLanguage(*home.appBar()->languageButton(), QStringLiteral("en"));
    ASSERT_TRUE(test::click(home.navigationBar()->destination(3)));
    ASSERT_TRUE(test::waitUntil([&] { return home.currentIndex() == 3; }));
    for (int i = 0; i < 6; ++i) {
        // Neither the change of language nor moving between tabs may replace a screen, or whatever
        // the user had entered there would be lost.
        EXPECT_EQ(home.tabScreen(i), screens.at(i)) << i;
    }

    // Tab 3 was selected last, yet a new start opens on tab 0.
    EXPECT_EQ(homeOf(harness.start()).currentIndex(), 0);
}

TEST_F(HomeTest, LogoFallsBackToTheWordMireloWhenThePictureIsMissing) {
    HomeAppBar* bar = homeOf(harness.start()).appBar();
    EXPECT_TRUE(bar->logo()->hasPicture());
    EXPECT_EQ(bar->logo()->size(), QSize(124, 44));
    EXPECT_EQ(bar->brand()->text(), QStringLiteral("Mirelo by Orvane"));

    // A folder that does not exist stands for missing pictures. The bar is fetched again because
    // this start builds a new home screen.
    bar = homeOf(harness.start(QStringLiteral("/no/such/assets"))).appBar();
    EXPECT_FALSE(bar->logo()->hasPicture());
    EXPECT_EQ(bar->logo()->text(), QStringLiteral("Mirelo"));
}

}  // namespace
}  // namespace mirelo::ui
