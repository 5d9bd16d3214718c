/*
 * Walks the settings tab inside the whole app window instead of a page shown alone. It passes the
 * welcome and privacy steps, opens the tab, types a name without saving it and switches the
 * language, then checks that the page and the typed text are still there. After that it presses
 * Tab through the page and compares the controls it met with the expected order. The order of
 * steps matters: the names and the Tab order are those after the language change.
 */
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "support/run_task.h"
#include "ui/app/host_window_harness.h"
#include "ui/home/mirelo_home.h"
#include "ui/settings/routine_tool_row.h"
#include "ui/settings/settings_language_card.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/settings_profile_card.h"
#include "ui/settings/settings_routine_card.h"
#include "ui/settings/settings_tools_card.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/icon_button.h"
#include "ui/widgets/list_tile_button.h"
#include "ui/widgets/navigation_bar.h"

namespace mirelo::ui {
namespace {

constexpr int kSettingsTab = 4;

// Asks the accessibility interface, as a screen reader would, so a name taken from a button's text
// counts as well as one set by hand. A widget without an interface gives an empty name, which
// fails the check below.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// The controls of `page` that Tab visits from its first one, in order.
QList<QWidget*> tabStops(QWidget& page, QWidget* first) {
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited{first};
    // The walk ends when focus is lost, comes back to a control already met or leaves the page.
    // The limit of 200 steps keeps the loop finite whatever the focus does.
    for (int step = 0; step < 200; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr || visited.contains(now) || !page.isAncestorOf(now)) {
            break;
        }
        visited.append(now);
    }
    return visited;
}

TEST(SettingsInTheWindow, EveryControlIsReachedInOrderNamedAndTheFormOutlivesALanguageChange) {
    test::HostWindowHarness harness;
    AppRoot& root = harness.start();
    core::AppState& state = root.state();
    // Both steps have to be done before the home screen becomes the current one, which the cast
    // below relies on.
    test::runTask(state.completeWelcome());
    test::runTask(state.acceptPrivacy());
    test::settle();
    auto* home = qobject_cast<MireloHome*>(root.currentScreen());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(test::click(home->navigationBar()->destination(kSettingsTab)));
    test::settle();
    auto* page = qobject_cast<SettingsPage*>(home->tabScreen(kSettingsTab));
    ASSERT_NE(page, nullptr);

    QLineEdit* name = page->profileCard()->nameField();
    // The first scroll lands while the page still settles its height.
    test::detail::scrollIntoView(*name);
    test::settle();
    ASSERT_TRUE(test::click(name));
    QTest::keyClicks(name, QStringLiteral("Rui"));
    ASSERT_TRUE(test::click(page->languageCard()->chip(QStringLiteral("fr"))));
    ASSERT_TRUE(test::waitUntil([&state] { return state.localeCode() == QLatin1String("fr"); }));
    test::settle();
    // The same page object has to survive the language change; a rebuilt page would lose the
    // unsaved name and leave the pointers used below dangling.
    ASSERT_EQ(home->tabScreen(kSettingsTab), page);
    EXPECT_EQ(name->text(), QStringLiteral("Rui"));
    EXPECT_EQ(name->accessibleName(), state.copy().t(QStringLiteral("fullName")));

    const QList<QWidget*> stops = tabStops(*page, page->languageCard()->chips().constFirst());
    for (QWidget* stop : stops) {
        EXPECT_FALSE(accessibleName(stop).isEmpty()) << qPrintable(stop->objectName());
    }
    const QList<RoutineToolRow*>& rows = page->routineCard()->rows();
    ASSERT_FALSE(rows.isEmpty());
    const QList<QWidget*> inOrder = {page->languageCard()->chips().constLast(),
                                     page->toolsCard()->button(),
                                     name,
                                     page->profileCard()->dateOfBirthRow(),
                                     page->profileCard()->saveButton(),
                                     page->routineCard()->resetButton(),
                                     rows.constFirst()->editButton(),
                                     rows.constLast()->deleteButton()};
    // Starting at -1 lets the first control stand at index 0. A control that Tab did not reach has
    // index -1 and so fails too, since -1 is not greater than any earlier position.
    qsizetype last = -1;
    for (QWidget* control : inOrder) {
        const qsizetype at = stops.indexOf(control);
        EXPECT_GT(at, last) << qPrintable(control->objectName());
        last = at;
    }
    // Each row's buttons say which task they act on.
    EXPECT_EQ(accessibleName(rows.constFirst()->deleteButton()),
              QStringLiteral("Supprimer la tâche : ") + rows.constFirst()->titleLabel()->text());
}

}  // namespace
}  // namespace mirelo::ui
