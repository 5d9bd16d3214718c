#pragma once

#include <qcoro/qcorotask.h>

#include "core/copy_text.h"
#include "core/task_item.h"
#include "ui/app_scope.h"
#include "ui/widgets/app_dialog.h"

class QLineEdit;

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

class SectionComboBox;
class TaskTimeRow;

// Changes a task's name, time and section. Save stays open on a refusal, showing why; it closes
// once the change is saved. Close, Escape and a click outside change nothing.
class TaskEditorDialog : public AppDialog {
    Q_OBJECT

  public:
    TaskEditorDialog(QWidget* anchor, const core::TaskItem& task, const core::CopyText& lookup,
                     const AppScope& scope);

    QLineEdit* nameField() const { return name_; }
    TaskTimeRow* timeRow() const { return time_; }
    SectionComboBox* sectionBox() const { return section_; }
    BusyButton* saveButton() const { return save_; }
    QPushButton* closeButton() const { return close_; }

  private:
    void save();

    core::AppState& state_;
    QString taskId_;
    QLineEdit* name_;
    TaskTimeRow* time_;
    SectionComboBox* section_;
    QPushButton* close_;
    BusyButton* save_;
};

// Opens the editor for `task` over the window of `context` and completes once it has closed;
// after a save, the "task updated" message shows on `context`'s screen.
QCoro::Task<> showTaskEditor(QWidget* context, core::TaskItem task, core::CopyText lookup,
                             AppScope scope);

// Opens the editor of the task `taskId` as above; nothing when there is no such task.
void openTaskEditor(QWidget* context, const QString& taskId, const AppScope& scope);

}  // namespace mirelo::ui
