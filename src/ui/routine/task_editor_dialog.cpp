/*
 * Builds the form that edits one task and runs it as a coroutine. The fields start from the given
 * task; a click on save hands their values to the state, and the dialog accepts only when that
 * succeeds. The coroutine waits for the dialog to close, deletes it, and reports success on the
 * screen that opened it.
 */
#include "ui/routine/task_editor_dialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/routine_sections.h"
#include "ui/routine/section_combo_box.h"
#include "ui/routine/task_time_row.h"
#include "ui/save_with_feedback.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/input_decoration.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {

TaskEditorDialog::TaskEditorDialog(QWidget* anchor, const core::TaskItem& task,
                                   const core::CopyText& lookup, const AppScope& scope)
    : AppDialog(anchor),
      state_(scope.state),
      taskId_(task.id),
      name_(new QLineEdit(task.title(lookup))),
      time_(new TaskTimeRow(scope, task.time)),
      section_(new SectionComboBox(lookup)) {
    setObjectName(QStringLiteral("taskEditor"));
    setTitle(lookup.t(QStringLiteral("editTask")));
    name_->setObjectName(QStringLiteral("taskNameField"));
    section_->setObjectName(QStringLiteral("sectionBox"));
    section_->setSection(core::normalizeRoutineCategory(task.category));

    content()->addWidget(
        new DecoratedField(name_, inputDecoration(lookup.t(QStringLiteral("taskName")))));
    content()->addWidget(time_);
    content()->addWidget(
        new DecoratedField(section_, inputDecoration(lookup.t(QStringLiteral("routineSection")))));

    close_ = addAction(lookup.t(QStringLiteral("close")), ButtonKind::text,
                       QDialogButtonBox::RejectRole);
    close_->setObjectName(QStringLiteral("closeButton"));
    // With the action role the button box does not emit accepted, as it would with the accept
    // role, so the dialog stays open until save() knows the outcome.
    save_ = addBusyAction(lookup.t(QStringLiteral("saveTask")), ButtonKind::filled,
                          QDialogButtonBox::ActionRole);
    save_->setObjectName(QStringLiteral("saveTaskButton"));
    // Enter in the name field saves.
    save_->setDefault(true);
    connect(save_, &QPushButton::clicked, this, &TaskEditorDialog::save);

    // Refusals show above the dialog, not under it.
    new SnackHost(*this);
    // Each call links one pair, so the two together give the order name, time, section.
    setTabOrder(name_, time_);
    setTabOrder(time_, section_);
    name_->setFocus();
}

void TaskEditorDialog::save() {
    core::AppState& state = state_;
    // The fields are read once, at the click, and copied into the operation, which refers to the
    // state and not to the dialog. Typing while it runs does not change what is saved.
    startSaveWithFeedback(
        state,
        [&state, id = taskId_, name = name_->text(), section = section_->section(),
         time = time_->time()] { return state.updateTask(id, name, section, time); },
        {.page = this, .where = "updateTask", .button = save_, .finished = [this](bool saved) {
             if (saved) {
                 accept();
             }
         }});
}

// The task, texts and scope are taken by value: the coroutine outlives the call that started it,
// so references to the caller's objects could dangle after the wait.
QCoro::Task<> showTaskEditor(QWidget* context, core::TaskItem task, core::CopyText lookup,
                             AppScope scope) {
    // The screen may be destroyed while the dialog is open; the guarded pointer then turns null.
    const QPointer<QWidget> screen(context);
    QPointer<TaskEditorDialog> dialog = new TaskEditorDialog(context, task, lookup, scope);
    const int result = co_await showModal(*dialog);
    // The dialog may already have gone with its parent. The pointer is null then, and deleting
    // null does nothing.
    delete dialog.data();
    if (result == QDialog::Accepted) {
        // Reads the texts from the state again, as `lookup` is a copy from before the dialog
        // opened.
        tellIfShown(screen, scope.state.copy().t(QStringLiteral("taskUpdated")));
    }
}

void openTaskEditor(QWidget* context, const QString& taskId, const AppScope& scope) {
    for (const core::TaskItem& task : scope.state.tasks()) {
        if (task.id == taskId) {
            // The editor gets its own copy of the task, so it does not depend on the list staying
            // unchanged.
            core::startDetached(showTaskEditor(context, task, scope.state.copy(), scope),
                                "showTaskEditor");
            return;
        }
    }
}

}  // namespace mirelo::ui
