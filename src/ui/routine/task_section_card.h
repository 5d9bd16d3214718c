#pragma once

#include <QList>

#include "core/routine_sections.h"
#include "core/task_item.h"
#include "ui/widgets/app_card.h"

class QFrame;

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class SectionTitle;
class TaskRow;

// The day's tasks of one section, by time, under the section's title; hidden while the section
// has none. Rows are relabelled in place while the same tasks stay in the same order, so a tick
// keeps the keyboard focus where it is; they are made anew only when tasks come or go.
class TaskSectionCard : public AppCard {
    Q_OBJECT

  public:
    TaskSectionCard(const AppAssets& assets, const core::RoutineSection& section,
                    QWidget* parent = nullptr);

    // True when rows were made anew (the tab order then has to follow).
    bool setDayTasks(const QList<core::TaskItem>& dayTasks, const core::CopyText& copy);
    const QList<TaskRow*>& rows() const { return rows_; }

  signals:
    void toggleRequested(const QString& id);
    void editRequested(const QString& id);
    void deleteRequested(const QString& id);
    // The focused row went away and no row is left to take the focus.
    void focusLeft(bool byKeyboard);

  private:
    void rebuildRows(const QList<core::TaskItem>& tasks, const core::CopyText& copy);

    const AppAssets& assets_;
    const core::RoutineSection& section_;
    SectionTitle* title_;
    QList<TaskRow*> rows_;
    QList<QFrame*> dividers_;
};

}  // namespace mirelo::ui
