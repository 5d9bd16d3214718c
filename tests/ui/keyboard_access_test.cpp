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
#include "ui/widgets/language_menu_button.h"
#include "ui/widgets/navigation_bar.h"
#include "ui_test_support.h"

namespace mirelo::ui {
namespace {

// The widgets Tab visits, in order, one full round from the first.
QList<QWidget*> tabRound(QWidget& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QList<QWidget*> visited;
    for (int step = 0; step < 40; ++step) {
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

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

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
    for (int i = 1; i < 6; ++i) {
        QTest::keyClick(bar->destination(i - 1), Qt::Key_Right);
        test::settle();
        EXPECT_EQ(QApplication::focusWidget(), bar->destination(i));
        EXPECT_EQ(home->currentIndex(), i);
        EXPECT_FALSE(accessibleName(bar->destination(i)).isEmpty());
    }
}

}  // namespace
}  // namespace mirelo::ui
