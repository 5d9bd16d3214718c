/*
 * Drives the app from a stored Spanish document to the settings tab, opens the tools screen from
 * its card by keyboard and leaves it with Escape. The document has to be stored before start(),
 * which loads it while making the root. After that the depth of the page stack marks each step: 1
 * once the tools page is on it, 0 when it is gone again.
 */
#include <QPushButton>
#include <QTest>

#include "support/widget_actions.h"
#include "ui/home/mirelo_home.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/settings_tools_card.h"
#include "ui/tools/tools_page.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/full_page.h"
#include "ui/widgets/navigation_bar.h"
#include "ui/widgets/page_stack.h"

namespace mirelo::ui {
namespace {

constexpr int kSettingsTab = 4;

TEST(SettingsToolsCard, TheSettingsTabOpensTheToolsScreenAndBackReturnsToIt) {
    test::RootHarness harness;
    harness.storeDocument({{QStringLiteral("localeCode"), "es"},
                           {QStringLiteral("welcomeCompleted"), true},
                           {QStringLiteral("privacyAccepted"), true}});
    AppRoot& root = harness.start();
    // A widget reports hasFocus() only inside the active window, so the last check of this test
    // rests on this wait.
    root.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
    auto* home = qobject_cast<MireloHome*>(root.currentScreen());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(test::click(home->navigationBar()->destination(kSettingsTab)));
    auto* settings = qobject_cast<SettingsPage*>(home->tabScreen(kSettingsTab));
    ASSERT_NE(settings, nullptr);
    QPushButton* open = settings->toolsCard()->button();
    EXPECT_EQ(open->text(), QStringLiteral("Abrir herramientas"));

    // By keyboard, so the focus has somewhere to come back to.
    open->setFocus(Qt::TabFocusReason);
    QTest::keyClick(open, Qt::Key_Return);
    PageStack* pages = PageStack::of(home);
    ASSERT_TRUE(test::waitUntil([pages] { return pages->depth() == 1; }));
    EXPECT_EQ(pages->top()->title(), QStringLiteral("Herramientas"));
    EXPECT_NE(qobject_cast<ToolsPage*>(pages->top()->body()), nullptr);
    EXPECT_TRUE(pages->top()->isVisible());

    // Closing may take several turns of the event loop, so visibility and focus are read only
    // after the depth is back to 0.
    QTest::keyClick(pages->top(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([pages] { return pages->depth() == 0; }));
    EXPECT_TRUE(settings->isVisible());
    EXPECT_TRUE(open->hasFocus());
}

}  // namespace
}  // namespace mirelo::ui
