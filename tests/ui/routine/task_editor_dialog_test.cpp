/*
 * Drives the task editor dialog through its fields, buttons and keys, then compares the stored
 * tasks with what the dialog showed. open() starts the editor as a detached coroutine and clears
 * closed; the flag turns true once that coroutine ends, so tests wait for it before reading the
 * result. Stored tasks are read back through task(), and refusals are read from the dialog's own
 * message bar. One test starts the editor directly because its task differs from the stored one.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/detached_task.h"
#include "ui/routine/section_combo_box.h"
#include "ui/routine/task_editor_dialog.h"
#include "ui/routine/task_time_row.h"
#include "ui/screen_fixture.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/time_picker.h"

namespace mirelo::ui {
namespace {

class TaskEditorTest : public test::ScreenTest {
  protected:
    TaskEditorTest() { screen = &show(new QWidget()); }

    // The reference points at the state's own item, so tests look the task up again after a save.
    // An unknown id throws, which fails the test instead of giving back a null.
    const core::TaskItem& task(const char* id) const {
        for (const core::TaskItem& item : state->tasks()) {
            if (item.id == QLatin1String(id)) {
                return item;
            }
        }
        throw std::logic_error("no such task");
    }

    // Opens the editor as the Today screen does and hands back the dialog.
    TaskEditorDialog* open(const char* id) {
        // A test may open the editor twice. With the flag left true from the first time, the
        // second wait for closing would end at once.
        closed = false;
        // The editor's task and the flag go in as parameters, not captures: a coroutine keeps its
        // parameters in its frame, while the lambda object is gone after this statement.
        core::startDetached(
            [](QCoro::Task<> editing, bool& done) -> QCoro::Task<> {
                co_await std::move(editing);
                done = true;
            }(showTaskEditor(screen, task(id), state->copy(), scope()), closed),
            "editor");
        return openDialog<TaskEditorDialog>();
    }

    QWidget* screen = nullptr;
    bool closed = false;
};

TEST_F(TaskEditorTest, ABuiltInTaskInSpanishIsSavedUnderItsSpanishName) {
    setLanguage("es");
    TaskEditorDialog* editor = open("wake-up");
    ASSERT_NE(editor, nullptr);
    const QString spanish = tr("taskWakeUp");
    EXPECT_EQ(editor->nameField()->text(), spanish);
    EXPECT_EQ(editor->timeRow()->value(), QStringLiteral("07:00"));
    EXPECT_EQ(editor->sectionBox()->section(), QStringLiteral("morning"));
    EXPECT_EQ(editor->closeButton()->text(), tr("close"));

    // Nothing was edited, yet saving turns the translated label into a custom name and drops the
    // label key. From then on the name no longer follows the language.
    editor->saveButton()->click();
    ASSERT_TRUE(test::waitUntil([this] { return closed; }));
    const core::TaskItem& saved = task("wake-up");
    EXPECT_EQ(saved.customName, spanish);
    EXPECT_FALSE(saved.labelKey.has_value());
    EXPECT_TRUE(saved.isCustom);
    EXPECT_EQ(snack(), tr("taskUpdated"));
}

TEST_F(TaskEditorTest, ARefusalKeepsTheDialogOpenWithItsValues) {
    setLanguage("en");
    TaskEditorDialog* editor = open("hygiene");
    ASSERT_NE(editor, nullptr);
    // Three characters long, but only one without the spaces, so it falls short of the minimum of
    // 3.
    editor->nameField()->setText(QStringLiteral(" x "));
    editor->sectionBox()->setSection(QStringLiteral("afternoon"));
    editor->saveButton()->click();
    test::settle();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(closed);
    EXPECT_EQ(snackOn(*editor), QStringLiteral("Enter a name with at least 3 characters."));
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral(" x "));
    EXPECT_EQ(editor->sectionBox()->section(), QStringLiteral("afternoon"));
    // The refused save left the stored section alone; only the dialog holds "afternoon".
    EXPECT_EQ(task("hygiene").category, QStringLiteral("night"));

    // The name is long enough now, so the next refusal can come only from the failed write.
    preferences.failWrites = true;
    editor->nameField()->setText(QStringLiteral("Brush teeth"));
    editor->saveButton()->click();
    test::settle();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(snackOn(*editor), tr("saveFailed"));
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Brush teeth"));

    preferences.failWrites = false;
    // Return in the name field saves like the button. The section chosen before both refusals is
    // stored with it.
    QTest::keyClick(editor->nameField(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([this] { return closed; }));
    EXPECT_EQ(task("hygiene").customName, QStringLiteral("Brush teeth"));
    EXPECT_EQ(task("hygiene").category, QStringLiteral("afternoon"));
}

TEST_F(TaskEditorTest, CloseAndEscapeChangeNothing) {
    const QList<core::TaskItem> before = state->tasks();
    const int writes = preferences.writeCount;
    int wayNumber = 0;
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one list.
    for (const auto leave :
         {+[](TaskEditorDialog& editor) { editor.closeButton()->click(); },
          +[](TaskEditorDialog& editor) { QTest::keyClick(editor.nameField(), Qt::Key_Escape); }}) {
        SCOPED_TRACE(testing::Message() << "way " << ++wayNumber);
        TaskEditorDialog* editor = open("movement-break");
        ASSERT_NE(editor, nullptr);
        editor->nameField()->setText(QStringLiteral("Changed"));
        leave(*editor);
        ASSERT_TRUE(test::waitUntil([this] { return closed; }));
    }
    EXPECT_EQ(state->tasks(), before);
    EXPECT_EQ(preferences.writeCount, writes);
    EXPECT_TRUE(snack().isEmpty());
}

TEST_F(TaskEditorTest, AnUnknownSectionStartsAtItsNormalisedSectionAndTheTimeCanChange) {
    // Only this copy gets the unknown section; the stored task keeps its own.
    core::TaskItem legacy = task("prepare-day");
    legacy.category = QStringLiteral("lunch");
    TaskEditorDialog* editor = nullptr;
    core::startDetached(showTaskEditor(screen, legacy, state->copy(), scope()), "editor");
    editor = openDialog<TaskEditorDialog>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->sectionBox()->section(), QStringLiteral("school_work"));

    QTest::keyClick(editor->timeRow(), Qt::Key_Space);
    auto* picker = openDialog<TimePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->time(), (core::TimeOfDay{8, 0}));
    // Only the hour changes, so 08:00 becomes 09:00.
    picker->hourBox()->setValue(9);
    QTest::keyClick(picker->minuteBox(), Qt::Key_Return);
    test::settle();
    EXPECT_EQ(editor->timeRow()->value(), QStringLiteral("09:00"));
    editor->saveButton()->click();
    // This editor was not started through open(), so closed says nothing about it and the count of
    // open dialogs is used.
    ASSERT_TRUE(test::waitUntil([] { return openDialogCount() == 0; }));
    EXPECT_EQ(task("prepare-day").time, QStringLiteral("09:00"));
}

}  // namespace
}  // namespace mirelo::ui
