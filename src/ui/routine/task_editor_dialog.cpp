#include "ui/routine/task_editor_dialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/routine_sections.h"
#include "ui/routine/section_combo_box.h"
#include "ui/routine/task_failure_text.h"
#include "ui/routine/task_time_row.h"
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
    save_ = addBusyAction(lookup.t(QStringLiteral("saveTask")), ButtonKind::filled,
                          QDialogButtonBox::ActionRole);
    save_->setObjectName(QStringLiteral("saveTaskButton"));
    // Enter in the name field saves.
    save_->setDefault(true);
    connect(save_, &QPushButton::clicked, this,
            [this] { core::startDetached(save(), "updateTask"); });

    // Refusals show above the dialog, not under it.
    new SnackHost(*this);
    setTabOrder(name_, time_);
    setTabOrder(time_, section_);
    name_->setFocus();
}

QCoro::Task<> TaskEditorDialog::save() {
    if (saving_) {
        co_return;
    }
    saving_ = true;
    save_->setBusy(true);
    // The dialog may be gone when the save comes back; the state is not.
    const QPointer<TaskEditorDialog> self(this);
    core::AppState& state = state_;
    std::optional<QString> failure;
    try {
        co_await state.updateTask(taskId_, name_->text(), section_->section(), time_->time());
    } catch (const std::exception& error) {
        failure = taskFailureText(state.copy(), error);
    }
    if (self == nullptr) {
        co_return;
    }
    saving_ = false;
    save_->setBusy(false);
    if (failure.has_value()) {
        showAppSnack(this, *failure);
        co_return;
    }
    accept();
}

QCoro::Task<> showTaskEditor(QWidget* context, core::TaskItem task, core::CopyText lookup,
                             AppScope scope) {
    const QPointer<QWidget> screen(context);
    QPointer<TaskEditorDialog> dialog = new TaskEditorDialog(context, task, lookup, scope);
    const int result = co_await showModal(*dialog);
    delete dialog.data();
    if (result == QDialog::Accepted && screen != nullptr) {
        showAppSnack(screen, scope.state.copy().t(QStringLiteral("taskUpdated")));
    }
}

}  // namespace mirelo::ui
