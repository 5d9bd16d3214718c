// Every screen walked with Tab in the program's own window, as a screen reader user meets it:
// each stop has a name and a role that says what it is.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "ui/app/host_window_harness.h"
#include "ui/home/mirelo_home.h"
#include "ui/progress/evolution_screen.h"
#include "ui/routine/templates_screen.h"
#include "ui/tools/tools_screen.h"
#include "ui/widgets/full_page.h"
#include "ui/widgets/menu_button.h"
#include "ui/widgets/navigation_bar.h"
#include "ui/widgets/page_stack.h"

namespace mirelo::ui {
namespace {

using test::waitUntil;

// Role and name are read when Tab lands on the widget. The widget is not owned, so a stop is of
// use only while its screen lives.
struct Stop {
    QWidget* widget;
    QAccessible::Role role;
    QString name;
};

// The role is printed in hexadecimal, as Qt lists its roles: a push button, 43, reads as role
// 0x2b.
QString describe(const Stop& stop) {
    return QStringLiteral("%1 \"%2\" (%3, role 0x%4)")
        .arg(stop.widget->objectName(), stop.name,
             QString::fromLatin1(stop.widget->metaObject()->className()))
        .arg(int(stop.role), 0, 16);
}

// The stops of one full round of Tab from the window's first control.
QList<Stop> tabRound(QWidget& window) {
    QApplication::setActiveWindow(&window);
    QList<Stop> stops;
    QList<QWidget*> seen;
    // The bound ends the walk if the focus never comes back to a widget already seen; at most 120
    // stops are gathered.
    for (int step = 0; step < 120; ++step) {
        // The walk goes on from whatever has the focus now, so the first stop is the control after
        // it. With no focus at all, the key goes to the window.
        QWidget* from =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // Any widget met before ends the round, not just the first one: A, B, C, B gives the stops
        // A, B, C. This also keeps each widget in the list once.
        if (now == nullptr || seen.contains(now)) {
            break;
        }
        seen.append(now);
        // A widget without an accessible interface gets NoRole and an empty name, and so fails
        // both the name check and roleFits. Trimming makes a name of mere spaces count as empty.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(now);
        stops.append({now, face != nullptr ? face->role() : QAccessible::NoRole,
                      face != nullptr ? face->text(QAccessible::Name).trimmed() : QString()});
    }
    return stops;
}

// The roles a control of this kind may have: what a screen reader announces must fit what the
// control does.
bool roleFits(const Stop& stop) {
    QWidget* widget = stop.widget;
    if (qobject_cast<QComboBox*>(widget) != nullptr) {
        return stop.role == QAccessible::ComboBox;
    }
    if (qobject_cast<QLineEdit*>(widget) != nullptr ||
        qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
        qobject_cast<QTextEdit*>(widget) != nullptr) {
        return stop.role == QAccessible::EditableText;
    }
    if (qobject_cast<MenuButton*>(widget) != nullptr) {
        return stop.role == QAccessible::ButtonMenu;
    }
    // Check boxes and radio buttons are QAbstractButtons too, so they must be tested before the
    // general case below, which would let a check box pass as a push button.
    if (qobject_cast<QCheckBox*>(widget) != nullptr) {
        return stop.role == QAccessible::CheckBox;
    }
    if (qobject_cast<QRadioButton*>(widget) != nullptr) {
        return stop.role == QAccessible::RadioButton;
    }
    if (qobject_cast<QAbstractButton*>(widget) != nullptr) {
        // A button of another class may act as a choice, a tab or a link, so its type alone cannot
        // settle the role; one of these is enough.
        return QList<QAccessible::Role>{QAccessible::PushButton, QAccessible::ButtonMenu,
                                        QAccessible::CheckBox,   QAccessible::RadioButton,
                                        QAccessible::PageTab,    QAccessible::Link}
            .contains(stop.role);
    }
    // Anything else Tab reaches is a control too: never a bare container.
    return stop.role != QAccessible::NoRole && stop.role != QAccessible::Client &&
           stop.role != QAccessible::Grouping && stop.role != QAccessible::Pane;
}

void expectNamedAndRightRoles(QWidget& window, const char* screen) {
    SCOPED_TRACE(screen);
    const QList<Stop> stops = tabRound(window);
    // Without this an empty round would pass, since the loop would have nothing to check. A
    // failure leaves only this helper, and the caller goes on to its next screen.
    ASSERT_GE(stops.size(), 2);
    QStringList names;
    for (const Stop& stop : stops) {
        EXPECT_FALSE(stop.name.isEmpty()) << qPrintable(describe(stop));
        EXPECT_TRUE(roleFits(stop)) << qPrintable(describe(stop));
        if (auto* box = qobject_cast<QComboBox*>(stop.widget)) {
            // Named by its label, not by the entry it shows.
            EXPECT_FALSE(box->accessibleName().isEmpty()) << qPrintable(describe(stop));
            EXPECT_EQ(stop.name, box->accessibleName()) << qPrintable(describe(stop));
        }
        // Two stops alike leave the person guessing which is which. Choices repeat their option
        // names across groups ("Low" energy, "Low" stress): their group tells them apart.
        if (stop.role == QAccessible::RadioButton || stop.role == QAccessible::CheckBox) {
            // Skips only the search for twins; the name and role of the choice were checked above.
            continue;
        }
        // Role and name count together: a push button "Save" gives "43|Save" and a link "Save"
        // gives "30|Save", which do not clash.
        const QString key = QString::number(int(stop.role)) + QLatin1Char('|') + stop.name;
        EXPECT_FALSE(names.contains(key)) << "two stops read alike: " << qPrintable(describe(stop));
        names.append(key);
    }
}

class ScreenWalkTest : public testing::Test {
  protected:
    void SetUp() override {
        root = &host.start();
        // The names are read in English. With the welcome and the privacy step done too, the root
        // can show the home screen, which the last line waits for.
        test::runTask(root->state().setLocale(QStringLiteral("en")));
        test::runTask(root->state().completeWelcome());
        test::runTask(root->state().acceptPrivacy());
        host.window()->resize(1280, 720);
        ASSERT_TRUE(waitUntil([this] { return home() != nullptr; }));
    }

    // Looked up at each call, and null while the root shows a screen of another type.
    MireloHome* home() const { return qobject_cast<MireloHome*>(root->currentScreen()); }

    // Opens a full page the way its button does and waits until it shows.
    template <typename Open>
    FullPage* openPage(Open open) {
        core::startDetached(open(home(), root->scope()), "open page");
        PageStack* stack = PageStack::of(home());
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The code after
        // it therefore copes with a null stack, and the caller gets null.
        EXPECT_NE(stack, nullptr);
        EXPECT_TRUE(waitUntil([stack] { return stack != nullptr && stack->top() != nullptr; }));
        return stack != nullptr ? stack->top() : nullptr;
    }

    test::HostWindowHarness host;
    AppRoot* root = nullptr;
};

TEST_F(ScreenWalkTest, EveryTabAndFullPageHasNamedControlsInTheirRoles) {
    const char* tabs[] = {"Today", "Task", "Check-in", "Calm", "Settings", "Clinic"};
    // The index picks the tab; the names above only label failures, so their order has to follow
    // the tabs.
    for (int index = 0; index < 6; ++index) {
        home()->selectTab(index);
        test::waitUntil([this, index] { return home()->tabScreen(index) != nullptr; });
        QCoreApplication::processEvents();
        // The whole window is walked, not just the tab's screen, so controls around it must not
        // read like those inside it.
        expectNamedAndRightRoles(*host.window(), tabs[index]);
    }

    struct PageOpener {
        const char* name;
        QCoro::Task<> (*open)(QWidget*, AppScope);
    };
    for (const PageOpener& opener :
         {PageOpener{"tools", &openToolsScreen}, PageOpener{"templates", &openTemplatesScreen},
          PageOpener{"progress", &openEvolutionScreen}}) {
        FullPage* page = openPage(opener.open);
        ASSERT_NE(page, nullptr) << opener.name;
        QCoreApplication::processEvents();
        expectNamedAndRightRoles(*host.window(), opener.name);
        page->backButton()->click();
        // The page must be gone before the next one opens, or openPage would take the old top page
        // for the new one.
        ASSERT_TRUE(waitUntil([this] { return PageStack::of(home())->top() == nullptr; }));
    }
}

// Buttons take no focus from a click, so the focus alone would send the person elsewhere.
TEST_F(ScreenWalkTest, ClosingAPageOrADialogOpenedByMouseGivesTheFocusBackToItsButton) {
    home()->selectTab(4);
    QWidget* settings = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (settings = home()->tabScreen(4)) != nullptr; }));
    // Puts the focus on the navigation bar on purpose. Merely restoring the earlier focus would
    // lead back here, and the check for the tools button would fail.
    home()->navigationBar()->destination(4)->setFocus(Qt::TabFocusReason);

    auto* tools = settings->findChild<QAbstractButton*>(QStringLiteral("openToolsButton"));
    ASSERT_TRUE(test::click(tools));
    PageStack* stack = PageStack::of(home());
    ASSERT_TRUE(waitUntil([stack] { return stack->top() != nullptr; }));
    ASSERT_TRUE(test::click(stack->top()->backButton()));
    ASSERT_TRUE(waitUntil([stack] { return stack->top() == nullptr; }));
    EXPECT_TRUE(waitUntil([tools] { return QApplication::focusWidget() == tools; }));

    auto* reset = settings->findChild<QAbstractButton*>(QStringLiteral("resetRoutineButton"));
    ASSERT_TRUE(test::click(reset));
    QAbstractButton* cancel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QWidget* modal = QApplication::activeModalWidget();
        cancel = modal != nullptr
                     ? modal->findChild<QAbstractButton*>(QStringLiteral("cancelButton"))
                     : nullptr;
        return cancel != nullptr && cancel->isVisible();
    }));
    ASSERT_TRUE(test::click(cancel));
    EXPECT_TRUE(waitUntil([reset] {
        // Repeated at every try, since the focus can only be seen on the button once its window is
        // active again after the dialog.
        QApplication::setActiveWindow(reset->window());
        return QApplication::focusWidget() == reset;
    }));
}

}  // namespace
}  // namespace mirelo::ui
