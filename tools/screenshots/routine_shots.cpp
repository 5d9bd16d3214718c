/*
 * Walks the routine screens of an app that is already running and saves each one: the add-task
 * form, the task editor, then the templates page. Screens inside the root are saved through the
 * root, while dialogs are found among the application's visible windows by shownWindow. The form
 * is not submitted and dialogs are rejected after their picture, so the three walks can share one
 * state. The wide flag adds the pickers and the template confirmation.
 */
#include "routine_shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "ui/app/app_root.h"
#include "ui/home/mirelo_home.h"
#include "ui/routine/add_task_page.h"
#include "ui/routine/task_editor_dialog.h"
#include "ui/routine/task_time_row.h"
#include "ui/routine/template_card.h"
#include "ui/routine/templates_orvane_page.h"
#include "ui/routine/templates_screen.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/full_page.h"
#include "ui/widgets/navigation_bar.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/time_picker.h"

namespace {

using namespace mirelo::ui;

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Settles first, so that a dialog opened by the click just before has been shown, then returns the
// first visible window of this type or null. It can only work if the click returns while the
// dialog is open; one run with exec() would hold the click until it closed.
template <typename Widget>
Widget* shownWindow() {
    settle();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<Widget*>(top); found != nullptr && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// The root made as tall as the page in it, for one picture of the whole page.
void saveFullLength(AppRoot& root, QScrollArea& page, int chromeHeight, const SaveShot& save,
                    const QString& screen) {
    const QSize before = root.size();
    settle();
    // The caller passes the height outside the page, because here it is measured from the FullPage
    // around it.
    const int tall = page.widget()->heightForWidth(page.viewport()->width()) + chromeHeight;
    root.resize(before.width(), qMax(before.height(), tall));
    save(root, screen);
    root.resize(before);
    settle();
}

void shootAddTask(AppRoot& root, MireloHome& home, const SaveShot& save, bool wide) {
    home.navigationBar()->destination(1)->click();
    settle();
    auto* form = qobject_cast<AddTaskPage*>(home.tabScreen(1));
    if (form == nullptr) {
        return;
    }
    form->nameField()->setText(QStringLiteral("Pack school bag"));
    const char* schedules[] = {"specific_date", "weekly", "monthly"};
    for (const char* schedule : schedules) {
        // The item is looked up by its data, not its text, so this works in any language. An
        // unknown id gives -1, which would leave the box with nothing selected.
        form->scheduleBox()->setCurrentIndex(
            form->scheduleBox()->findData(QString::fromLatin1(schedule)));
        // The ids use underscores and the picture names hyphens: specific_date becomes
        // task-specific-date.
        save(root, QStringLiteral("task-") + QString::fromLatin1(schedule).replace('_', '-'));
    }
    if (wide) {
        // The loop above ended on monthly, so the form returns to specific_date before its date
        // button is clicked.
        form->scheduleBox()->setCurrentIndex(
            form->scheduleBox()->findData(QStringLiteral("specific_date")));
        settle();
        form->dateButton()->click();
        if (auto* picker = shownWindow<DatePickerDialog>()) {
            save(*picker, QStringLiteral("date-picker"));
            picker->reject();
        }
        form->timeRow()->click();
        if (auto* picker = shownWindow<TimePickerDialog>()) {
            save(*picker, QStringLiteral("time-picker"));
            picker->reject();
        }
        settle();
    }
    // The form lives on in its tab, so it is cleared for whatever uses the same home shell next.
    form->nameField()->clear();
    form->scheduleBox()->setCurrentIndex(0);
}

void shootEditor(AppRoot& root, const SaveShot& save) {
    const mirelo::core::AppState& state = root.state();
    mirelo::core::startDetached(
        showTaskEditor(&root, state.tasks().first(), state.copy(), root.scope()), "editor");
    if (auto* editor = shownWindow<TaskEditorDialog>()) {
        save(*editor, QStringLiteral("task-editor"));
        // The second picture counts on this name being refused: the editor has to be still open
        // after the click and the settle.
        editor->nameField()->setText(QStringLiteral("ab"));
        editor->saveButton()->click();
        settle();
        save(*editor, QStringLiteral("task-editor-refused"));
        editor->reject();
    }
    settle();
}

void shootTemplates(AppRoot& root, const SaveShot& save, bool wide) {
    mirelo::core::startDetached(openTemplatesScreen(&root, root.scope()), "templates");
    settle();
    PageStack* stack = PageStack::of(&root);
    FullPage* full = stack != nullptr ? stack->top() : nullptr;
    auto* page = full != nullptr ? qobject_cast<TemplatesOrvanePage*>(full->body()) : nullptr;
    if (page == nullptr) {
        return;
    }
    save(root, QStringLiteral("templates"));
    saveFullLength(root, *page, full->height() - page->height(), save,
                   QStringLiteral("templates-full"));
    if (wide) {
        // This is the eighth card, so the page must have at least eight.
        page->cards().at(7)->useButton()->click();
        if (auto* dialog = shownWindow<AppDialog>()) {
            save(*dialog, QStringLiteral("templates-confirm"));
            dialog->reject();
        }
        settle();
    }
    // Leaves the templates page, so the root is given back with the home shell in front.
    full->backButton()->click();
    settle();
}

}  // namespace

void shootRoutineScreens(AppRoot& root, MireloHome& home, const SaveShot& save, bool wide) {
    shootAddTask(root, home, save, wide);
    shootEditor(root, save);
    shootTemplates(root, save, wide);
}
