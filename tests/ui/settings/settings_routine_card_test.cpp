/*
 * Covers the card that lists the routine's tasks: its rows, the edit and delete buttons in them,
 * and the reset that restores the default routine. The tests change tasks through the state or
 * through the buttons, wait for the card to catch up, then compare its rows with the state's tasks
 * sorted by core::sortTasks, which is the order the card must show. Two tests look at the rows as
 * objects: a row has to stay with its task when the list changes, and a long list makes its rows
 * gradually while Tab must still meet them in order.
 */
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QTest>

#include "core/routine_sections.h"
#include "settings_page_fixture.h"
#include "ui/routine/task_editor_dialog.h"
#include "ui/settings/routine_tool_row.h"
#include "ui/settings/settings_routine_card.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/icon_button.h"

namespace mirelo::ui {
namespace {

using test::runTask;
using test::SettingsPageTest;
using test::settle;

// Joins the title and the detail line of each row, in the order the card holds them, so one list
// comparison checks both text and order.
QStringList rowTitles(const SettingsRoutineCard& card) {
    QStringList titles;
    for (const RoutineToolRow* row : card.rows()) {
        titles.append(row->titleLabel()->text() + QLatin1String(" | ") + row->metaLabel()->text());
    }
    return titles;
}

TEST_F(SettingsPageTest, RowsFollowTheSortedRoutineAndDeletingTheLastShowsTheEmptyText) {
    setLanguage("en");
    // The spaces around the name check trimming, and the early hour puts the task at the top,
    // where the checks on the first row expect it.
    runTask(state->addTask({.category = QStringLiteral("morning"),
                            .customName = QStringLiteral("  Stretch  "),
                            .scheduleType = QStringLiteral("daily"),
                            .time = QStringLiteral("06:15")}));
    SettingsRoutineCard& card = *page().routineCard();
    QStringList expected;
    for (const core::TaskItem& task : core::sortTasks(state->tasks())) {
        expected.append(task.title(state->copy()) + QLatin1String(" | ") + task.time +
                        QLatin1String(" - ") + task.scheduleSummary(state->copy()));
    }
    EXPECT_EQ(rowTitles(card), expected);
    // The list above is built with the same calls the app has for its texts, so this fixed line
    // guards against both sides being wrong together.
    EXPECT_TRUE(expected.contains(QStringLiteral("Stretch | 06:15 - Every day")));
    EXPECT_EQ(card.countLabel()->text(),
              QStringLiteral("Routine tasks: %1").arg(state->routineTaskCount()));
    EXPECT_FALSE(card.emptyLabel()->isVisible());
    const RoutineToolRow* first = card.rows().constFirst();
    EXPECT_EQ(first->editButton()->accessibleName(), QStringLiteral("Edit task: Stretch"));
    EXPECT_EQ(first->deleteButton()->toolTip(), QStringLiteral("Delete task"));

    // The first row is fetched anew on each pass, because the one just deleted is gone. Waiting
    // for exactly one row fewer, then settling, keeps the next click from landing on a list that
    // is still changing.
    while (card.rows().size() > 1) {
        const int before = static_cast<int>(card.rows().size());
        ASSERT_TRUE(test::click(card.rows().constFirst()->deleteButton()));
        ASSERT_TRUE(test::waitUntil([&card, before] { return card.rows().size() == before - 1; }));
        settle();
    }
    // The last task is deleted outside the loop because its end is seen in the state: no tasks
    // left, after which the empty text takes the place of the rows.
    ASSERT_TRUE(test::click(card.rows().constFirst()->deleteButton()));
    ASSERT_TRUE(test::waitUntil([this] { return state->tasks().isEmpty(); }));
    settle();
    EXPECT_TRUE(card.rows().isEmpty());
    EXPECT_EQ(card.countLabel()->text(), QStringLiteral("Routine tasks: 0"));
    EXPECT_TRUE(card.emptyLabel()->isVisible());
    EXPECT_EQ(card.emptyLabel()->text(), QStringLiteral("There are no tasks in this routine yet."));
    EXPECT_TRUE(storedDocument().value(QStringLiteral("tasks")).toArray().isEmpty());
}

TEST_F(SettingsPageTest, EditOpensTheTaskEditorOnThatTask) {
    SettingsRoutineCard& card = *page().routineCard();
    // A row from the middle of the list, so an editor that simply opened on the first task would
    // be noticed by its title.
    RoutineToolRow* row = card.rows().at(2);
    const QString title = row->titleLabel()->text();
    ASSERT_TRUE(test::click(row->editButton()));
    TaskEditorDialog* editor = openDialog<TaskEditorDialog>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->nameField()->text(), title);
    editor->nameField()->selectAll();
    QTest::keyClicks(editor->nameField(), QStringLiteral("Calm breakfast"));
    ASSERT_TRUE(test::click(editor->saveButton()));
    ASSERT_TRUE(test::waitUntil([] { return openDialogCount() == 0; }));
    settle();
    QStringList titles;
    for (const RoutineToolRow* each : card.rows()) {
        titles.append(each->titleLabel()->text());
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Calm breakfast")));
}

TEST_F(SettingsPageTest, RestoringTheDefaultRoutineAsksFirstBecauseItClearsTheHistory) {
    // One finished day in the history gives the reset something to clear; without it the check for
    // an empty history would pass on its own.
    const QJsonObject pastDay{{QStringLiteral("date"), QStringLiteral("2025-03-03")},
                              {QStringLiteral("totalTasks"), 4},
                              {QStringLiteral("completedTasks"), 3}};
    loadDocument({{QStringLiteral("localeCode"), QStringLiteral("en")},
                  {QStringLiteral("history"), QJsonArray{pastDay}}});
    runTask(state->addTask({.category = QStringLiteral("night"),
                            .customName = QStringLiteral("Read"),
                            .scheduleType = QStringLiteral("daily"),
                            .time = QStringLiteral("21:00")}));
    // This count includes the task just added to the default routine, so a restore has to bring it
    // down by one.
    const int tasksBefore = state->routineTaskCount();
    SettingsRoutineCard& card = *page().routineCard();

    ASSERT_TRUE(test::click(card.resetButton()));
    auto* dialog = openDialog<AppDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("resetRoutineDialog"));
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Restore the default routine?")));
    // Exactly one label may carry the warning about the history. The match is on part of the text,
    // so the sentence around it can change.
    EXPECT_TRUE(texts.filter(QStringLiteral("history of past days will be cleared")).size() == 1);
    // A stray Enter keeps everything: the focus starts on Cancel.
    QWidget* focused = dialog->focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("cancelButton"));
    QTest::keyClick(focused, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([] { return openDialogCount() == 0; }));
    settle();
    EXPECT_EQ(state->routineTaskCount(), tasksBefore);
    // Cancelling has to keep the history as well as the tasks, so both are checked before the
    // dialog is opened a second time.
    EXPECT_EQ(state->history().size(), 1);

    ASSERT_TRUE(test::click(card.resetButton()));
    dialog = openDialog<AppDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("confirmResetButton"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), QStringLiteral("Restore and clear history"));
    ASSERT_TRUE(test::click(confirm));
    ASSERT_TRUE(
        test::waitUntil([this] { return snack() == QLatin1String("Default routine restored."); }));
    EXPECT_TRUE(state->history().isEmpty());
    // The added "Read" task is gone and the default ones are back, which is one fewer than before
    // the reset.
    EXPECT_EQ(state->routineTaskCount(), tasksBefore - 1);
    EXPECT_EQ(card.rows().size(), state->routineTaskCount());
}

// Each task keeps the row that shows it through a tick, an added task and a task that moves;
// rows stand and take the Tab key in the routine's order.
TEST_F(SettingsPageTest, RowsStayWithTheirTasksAndFollowTheRoutineOrderOnScreenAndByTab) {
    setLanguage("en");
    SettingsRoutineCard& card = *page().routineCard();
    // Maps task ids to row addresses. Comparing the addresses before and after a change tells a
    // row that was kept from a new one with the same text.
    const auto rowsById = [&card] {
        QHash<QString, const RoutineToolRow*> byId;
        for (const RoutineToolRow* row : card.rows()) {
            byId.insert(row->taskId(), row);
        }
        return byId;
    };
    // Checks three orders against the sorted tasks at once: the card's own list, the position on
    // screen and the Tab key. Focus starts on the reset button, just before the list, and each row
    // then takes two presses, first its edit button and then its delete button.
    const auto expectRoutineOrder = [this, &card] {
        QStringList ids;
        for (const core::TaskItem& task : core::sortTasks(state->tasks())) {
            ids.append(task.id);
        }
        QStringList shown;
        // Starting at -1 lets the first row stand at y = 0; from there each row has to begin lower
        // than the one before.
        int lastTop = -1;
        card.resetButton()->setFocus(Qt::TabFocusReason);
        for (const RoutineToolRow* row : card.rows()) {
            shown.append(row->taskId());
            EXPECT_GT(row->y(), lastTop) << row->taskId().toStdString();
            lastTop = row->y();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), row->editButton());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), row->deleteButton());
        }
        EXPECT_EQ(shown, ids);
    };
    const QHash<QString, const RoutineToolRow*> before = rowsById();
    // Needs enough rows for a change to have others around it, and for the access to the second
    // row below to be valid.
    ASSERT_GT(before.size(), 3);

    runTask(state->toggleTask(card.rows().at(1)->taskId()));
    runTask(state->addTask({.category = QStringLiteral("afternoon"),
                            .customName = QStringLiteral("Walk"),
                            .scheduleType = QStringLiteral("daily"),
                            .time = QStringLiteral("15:05")}));
    settle();
    const QHash<QString, const RoutineToolRow*> after = rowsById();
    EXPECT_EQ(after.size(), before.size() + 1);
    // Every task known before the changes must still have the very same row. An id that is no
    // longer there gives a null pointer, which fails as well.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
    expectRoutineOrder();

    // The first task moved to the night goes down the list, in the same row.
    const RoutineToolRow* moving = card.rows().constFirst();
    // The id is copied before the update so the row can be looked up by task afterwards, wherever
    // it has moved to.
    const QString movingId = moving->taskId();
    runTask(state->updateTask(movingId, QStringLiteral("Moved"), QStringLiteral("night"),
                              QStringLiteral("22:30")));
    settle();
    EXPECT_EQ(rowsById().value(movingId), moving);
    EXPECT_EQ(moving->titleLabel()->text(), QStringLiteral("Moved"));
    EXPECT_NE(card.rows().constFirst(), moving);
    expectRoutineOrder();
}

// A long routine makes its rows as the view comes near them; by keyboard alone every row still
// comes in the routine's order before the cards below the list.
TEST_F(SettingsPageTest, ALongRoutineMakesItsRowsInTimeForTheKeyboard) {
    setLanguage("en");
    // Gives 120 tasks one minute apart, so their order is fixed. For i = 75 the name is "Task 075"
    // and the time is 13 + 75 / 60 = 14 hours and 75 % 60 = 15 minutes, "14:15"; the last one is
    // at 14:59.
    for (int i = 0; i < 120; ++i) {
        runTask(state->addTask(
            {.category = QStringLiteral("afternoon"),
             .customName = QStringLiteral("Task %1").arg(i, 3, 10, QChar(u'0')),
             .scheduleType = QStringLiteral("daily"),
             .time = QStringLiteral("%1:%2").arg(13 + i / 60).arg(i % 60, 2, 10, QChar(u'0'))}));
    }
    SettingsRoutineCard& card = *page().routineCard();
    settle();
    // Makes sure the card is still holding rows back. If all of them were there already, the walk
    // below would prove nothing about rows made on the way.
    ASSERT_LT(card.rows().size(), state->tasks().size());

    card.resetButton()->setFocus(Qt::TabFocusReason);
    for (const core::TaskItem& task : core::sortTasks(state->tasks())) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Settling after each key gives the card the chance to make the next rows before Tab is
        // pressed again.
        settle();
        auto* edit = qobject_cast<IconButton*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr) << task.id.toStdString();
        // The row is reached from the focused button, not from the card's list, so the check
        // follows what the keyboard user really meets. It relies on the button being a direct
        // child of its row.
        const auto* row = qobject_cast<RoutineToolRow*>(edit->parentWidget());
        ASSERT_NE(row, nullptr) << task.id.toStdString();
        ASSERT_EQ(row->taskId(), task.id);
        ASSERT_EQ(edit, row->editButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), row->deleteButton()) << task.id.toStdString();
    }
    // Reaching the end of the list has made a row for each task, with none left out or made twice.
    EXPECT_EQ(card.rows().size(), state->tasks().size());
}

}  // namespace
}  // namespace mirelo::ui
