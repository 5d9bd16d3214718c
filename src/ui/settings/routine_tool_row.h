#pragma once

#include <QWidget>
#include <optional>

#include "core/task_item.h"

class QLabel;

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class IconButton;
class IconView;
class TaskTexts;

// One task of the routine in the settings list: a drag handle (a decoration: rows stay in the
// routine's order), the task's title over its time and schedule, and its edit and delete
// buttons. The row only asks; its card changes the state.
class RoutineToolRow : public QWidget {
    Q_OBJECT

  public:
    explicit RoutineToolRow(const AppAssets& assets, QWidget* parent = nullptr);

    // Shows `task`; a task and language already shown cost nothing.
    void setTask(const core::TaskItem& task, const core::CopyText& copy);
    const QString& taskId() const { return taskId_; }

    QLabel* titleLabel() const;
    QLabel* metaLabel() const;
    IconButton* editButton() const { return edit_; }
    IconButton* deleteButton() const { return delete_; }

  signals:
    void editRequested(const QString& id);
    void deleteRequested(const QString& id);

  private:
    QString taskId_;
    std::optional<core::TaskItem> shown_;
    QString shownLanguage_;
    IconView* handle_;
    TaskTexts* texts_;
    IconButton* edit_;
    IconButton* delete_;
};

}  // namespace mirelo::ui
