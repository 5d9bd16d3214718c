/*
 * Walks the first start and the home with the keyboard alone and reads what Qt's accessibility
 * layer reports for them. One helper presses Tab until the focus comes back to a widget already
 * seen, and another checks that list for names and for the controls a page must offer. The first
 * test goes from welcome to consent to home, each page opened by the button of the one before, so
 * its steps cannot be reordered. The second starts at the home and checks roles, states and the
 * order of a page's parts.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "ui/home/home_app_bar.h"
#include "ui/home/mirelo_home.h"
#include "ui/onboarding/privacy_consent_page.h"
#include "ui/onboarding/welcome_page.h"
#include "ui/widgets/app_page.h"
#include "ui/widgets/brand_footer.h"
#include "ui/widgets/language_menu_button.h"
#include "ui/widgets/navigation_bar.h"
#include "ui_test_support.h"

namespace mirelo::ui {
namespace {

// The widgets Tab visits, in order, one full round from the first.
QList<QWidget*> tabRound(QWidget& window) {
    // Keyboard focus belongs to the active window, so the window is made active outright instead
    // of waiting for the window system to do it.
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QList<QWidget*> visited;
    // The round ends at the first widget seen twice: stops A, B, C, A give A, B, C. The limit of
    // 40 ends a walk that never repeats, and would also cut short a window with more stops.
    for (int step = 0; step < 40; ++step) {
        // The key goes to the widget that has the focus, or to the window when none has. A round
        // therefore begins just after the current focus, and that widget comes last.
        QWidget* from =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr || visited.contains(now)) {
            break;
        }
        visited.append(now);
    }
    return visited;
}

// A widget without an accessible interface yields an empty name, so it fails the same check as one
// that has no name.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// Checks both ways: whatever Tab reaches must have a name, and each required widget must be
// reached. The order of the stops is not compared.
void expectNamedAndReachable(QWidget& window, const QList<QWidget*>& required) {
    const QList<QWidget*> visited = tabRound(window);
    for (QWidget* widget : visited) {
        EXPECT_FALSE(accessibleName(widget).isEmpty()) << widget->metaObject()->className();
    }
    for (QWidget* widget : required) {
        EXPECT_TRUE(visited.contains(widget)) << qPrintable(widget->objectName());
    }
}

TEST(KeyboardAccess, EveryControlOfTheFirstStartAndTheHomeIsReachableAndNamed) {
    test::RootHarness harness;
    // Nothing is stored beforehand, so this start opens on the welcome page.
    AppRoot& root = harness.start();

    auto* welcome = qobject_cast<WelcomePage*>(root.currentScreen());
    ASSERT_NE(welcome, nullptr);
    expectNamedAndReachable(
        root, {welcome->languageButton(), welcome->startButton(), welcome->clinicButton()});

    welcome->startButton()->click();
    test::settle();
    auto* consent = qobject_cast<PrivacyConsentPage*>(root.currentScreen());
    ASSERT_NE(consent, nullptr);
    expectNamedAndReachable(root, {consent->acceptButton()});

    consent->acceptButton()->click();
    test::settle();
    auto* home = qobject_cast<MireloHome*>(root.currentScreen());
    ASSERT_NE(home, nullptr);
    NavigationBar* bar = home->navigationBar();
    expectNamedAndReachable(root, {home->appBar()->languageButton(), bar->destination(0)});
    // Tab stops at the selected destination; the arrow keys move along the bar.
    bar->destination(0)->setFocus(Qt::TabFocusReason);
    // Each key goes to the destination left of the expected one: at i = 1, Right on destination 0
    // must move both the focus and the current page to 1. The last step ends at 5.
    for (int i = 1; i < 6; ++i) {
        QTest::keyClick(bar->destination(i - 1), Qt::Key_Right);
        test::settle();
        EXPECT_EQ(QApplication::focusWidget(), bar->destination(i));
        EXPECT_EQ(home->currentIndex(), i);
        EXPECT_FALSE(accessibleName(bar->destination(i)).isEmpty());
    }
    // Pages built after the bar still come before it: app bar, page, then the one stop of the
    // bar, at the selected destination.
    bar->destination(1)->click();
    test::settle();
    // With the focus put here, the first Tab lands on the page and the round closes on this
    // button. The expected list is the page's stops, destination 1, then the language button.
    home->appBar()->languageButton()->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> round = tabRound(root);
    ASSERT_GE(round.size(), 2);
    EXPECT_EQ(round.last(), home->appBar()->languageButton());
    EXPECT_EQ(round.at(round.size() - 2), bar->destination(1));
    EXPECT_TRUE(home->tabScreen(1)->isAncestorOf(round.first()));
    for (int i : {0, 2, 3, 4, 5}) {
        EXPECT_FALSE(round.contains(bar->destination(i))) << i;
    }
}

TEST(Accessibility, DestinationsArePageTabsAndEveryPageEndsWithItsFooter) {
    test::RootHarness harness;
    // These two flags are enough for the start to pass over welcome and consent and open the home.
    harness.storeDocument(
        {{QStringLiteral("welcomeCompleted"), true}, {QStringLiteral("privacyAccepted"), true}});
    auto* home = qobject_cast<MireloHome*>(harness.start().currentScreen());
    ASSERT_NE(home, nullptr);
    NavigationBar* bar = home->navigationBar();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);

    ASSERT_TRUE(test::click(bar->destination(5)));
    ASSERT_TRUE(test::waitUntil([&] { return home->currentIndex() == 5; }));
    for (int i = 0; i < 6; ++i) {
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(bar->destination(i));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab) << i;
        EXPECT_EQ(tab->state().selected, i == 5) << i;
        // The choice is reported through "selected" alone; a tab must not also present itself as
        // something to tick.
        EXPECT_FALSE(tab->state().checkable) << i;
        EXPECT_EQ(tab->text(QAccessible::Name), bar->destination(i)->text()) << i;
    }

    // The page's own parts come first, the credit line last.
    auto* page = qobject_cast<AppPage*>(home->tabScreen(5));
    ASSERT_NE(page, nullptr);
    QAccessibleInterface* content = QAccessible::queryAccessibleInterface(page->widget());
    ASSERT_NE(content, nullptr);
    // With fewer than two children the first and the last would be the same object, and the two
    // checks below could not both hold.
    ASSERT_GE(content->childCount(), 2);
    EXPECT_EQ(content->child(content->childCount() - 1)->object(),
              static_cast<QObject*>(page->footer()));
    EXPECT_NE(content->child(0)->object(), static_cast<QObject*>(page->footer()));
}

}  // namespace
}  // namespace mirelo::ui
