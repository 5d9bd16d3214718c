// What a screen reader says of the kit's controls: names that tell alike controls apart, a
// drop-down by its label, and menus found in the tree.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include "accessibility_tree.h"
#include "core/app_state.h"
#include "core/routine_templates.h"
#include "ui/home/mirelo_home.h"
#include "ui/routine/task_row.h"
#include "ui/routine/template_card.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/input_decoration.h"
#include "ui/widgets/menu_button.h"
#include "ui_test_support.h"

namespace mirelo::ui {
namespace {

// Qt keeps the interface in its own cache: callers must not delete it. Null comes back when the
// object has none.
QAccessibleInterface* faceOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Name and value are read before and after the entry changes: the name must stay with the label
// while the value follows the selection, from "Morning routine" to "Night routine".
TEST(AccessibleNames, ADropDownIsNamedByItsLabelAndReadsItsEntryAsItsValue) {
    applyOrvaneTheme(buildOrvaneTheme());
    QWidget window;
    auto* box = new QComboBox();
    box->addItems({QStringLiteral("Morning routine"), QStringLiteral("Night routine")});
    auto* field =
        new DecoratedField(box, inputDecoration(QStringLiteral("Routine section")), &window);
    field->resize(300, 100);
    window.show();

    // The same interface is used throughout, so the later reads also show that it reports the live
    // state and not a copy from when it was made.
    QAccessibleInterface* face = faceOf(box);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Routine section"));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("Morning routine"));
    box->setCurrentIndex(1);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Routine section"));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("Night routine"));

    // The entries are its child, and the press action opens them.
    ASSERT_EQ(face->childCount(), 1);
    // The child must be the view the box itself uses, so that a reader walking down the tree
    // reaches the real entries.
    EXPECT_EQ(face->child(0)->object(), box->view());
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_TRUE(face->state().expanded);
    // Closes the popup before the box and its window are destroyed at the end of the test.
    box->hidePopup();
}

// Opens the menu through its accessibility action and reads the tree while it is open. The
// readings are stored in locals and checked after the menu has closed.
TEST(AccessibleNames, AMenuButtonHoldsItsMenuInTheTreeAndOpensItByAction) {
    applyOrvaneTheme(buildOrvaneTheme());
    QWidget window;
    auto* button = new MenuButton(QIcon(), &window);
    button->setTooltipText(QStringLiteral("Routine tools"));
    button->entries()->addAction(QStringLiteral("Edit"));
    button->entries()->addAction(QStringLiteral("Delete"));
    window.show();

    QAccessibleInterface* face = faceOf(button);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ButtonMenu);
    ASSERT_NE(face->actionInterface(), nullptr);

    // The open menu runs its own event loop: it is read from a timer inside that loop.
    QStringList names;
    bool expanded = false;
    QAccessibleInterface* child = nullptr;
    QTimer poll;
    poll.setInterval(20);
    // Ticks every 20 ms and does nothing until the menu shows. The first tick that finds it open
    // takes all the readings and closes it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!button->entries()->isVisible()) {
            return;
        }
        // Stopping first keeps the readings to one round; the stopped timer is also the sign the
        // test waits for below.
        poll.stop();
        expanded = face->state().expanded;
        // Stays null unless the button has exactly one child, which the check after the loop then
        // reports.
        child = face->childCount() == 1 ? face->child(0) : nullptr;
        // The search starts at the window, not at the menu, so the entries turn up only if the
        // menu hangs in the window's tree. Depth-first order keeps them as added: Edit, then
        // Delete.
        for (QAccessibleInterface* item :
             test::findAccessible(&window, [](QAccessibleInterface* entry) {
                 return entry->role() == QAccessible::MenuItem;
             })) {
            names.append(item->text(QAccessible::Name));
        }
        // Without this the menu's own loop would keep running and doAction would not return.
        button->entries()->close();
    });
    poll.start();
    face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    // Covers an action that returns before the menu is open: the event loop keeps turning until
    // the timer has done its reading.
    ASSERT_TRUE(test::waitUntil([&poll] { return !poll.isActive(); }));

    EXPECT_TRUE(expanded);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Edit"), QStringLiteral("Delete")}));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->role(), QAccessible::PopupMenu);
}

TEST(AccessibleNames, AlikeControlsAreNamedWithWhatTheyActOn) {
    test::RootHarness harness;
    harness.storeDocument({{QStringLiteral("welcomeCompleted"), true},
                           {QStringLiteral("privacyAccepted"), true},
                           {QStringLiteral("localeCode"), QStringLiteral("en")}});
    auto* home = qobject_cast<MireloHome*>(harness.start().currentScreen());
    ASSERT_NE(home, nullptr);
    const QList<TaskRow*> rows = home->tabScreen(0)->findChildren<TaskRow*>();
    // Two rows at least, or there would be no alike buttons to tell apart.
    ASSERT_GE(rows.size(), 2);
    for (TaskRow* row : rows) {
        EXPECT_EQ(faceOf(row->menuButton())->text(QAccessible::Name),
                  QStringLiteral("Routine tools: ") + row->titleLabel()->text());
    }

    AppAssets assets;
    QSet<QString> names;
    // Each card's name goes into a set, so two templates with the same name would leave fewer
    // names than templates and fail the size check.
    for (const core::RoutineTemplate& routineTemplate : core::routineTemplates()) {
        TemplateCard card(routineTemplate, assets);
        const QString name = faceOf(card.useButton())->text(QAccessible::Name);
        // The card is given a template and the assets but no language, so the prefix is expected
        // in Portuguese although the home screen runs in English.
        EXPECT_EQ(name, QStringLiteral("Usar este template: ") +
                            QString::fromUtf8(routineTemplate.title));
        names.insert(name);
    }
    EXPECT_EQ(names.size(), qsizetype(core::routineTemplates().size()));

    DatePickerDialog picker(home, core::CopyText(QStringLiteral("en")), QDate(2025, 3, 4),
                            {QDate(2025, 3, 3), QDate(2028, 3, 3)});
    // These are the object names QCalendarWidget gives its own arrow buttons; the picker's code
    // has to name them for a reader.
    for (const auto& [objectName, expected] : {std::pair{"qt_calendar_prevmonth", "Previous month"},
                                               std::pair{"qt_calendar_nextmonth", "Next month"}}) {
        auto* arrow = picker.calendar()->findChild<QToolButton*>(QLatin1String(objectName));
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(faceOf(arrow)->text(QAccessible::Name), QLatin1String(expected));
    }
}

}  // namespace
}  // namespace mirelo::ui
