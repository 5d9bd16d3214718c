#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <optional>

#include "core/copy_text.h"
#include "core/routine_sections.h"
#include "core/task_item.h"
#include "ui/widgets/app_card.h"
#include "ui/widgets/row_blocks.h"

namespace mirelo::ui {

class AppAssets;
class RowsToCome;
class SectionTitle;
class TaskRow;

// The day's tasks of one section, by time, under the section's title; hidden while the section
// has none. Rows are relabelled in place while the same tasks stay in the same order, so a tick
// keeps the keyboard focus where it is; they are made anew only when tasks come or go. Rows made
// anew may be made a few at a time: the first ones at once, the rest by buildPendingRows, in the
// list's order, in blocks (RowBlocks), with the space of the rows still to come kept below them
// (RowsToCome).
class TaskSectionCard : public AppCard {
    Q_OBJECT

  public:
    TaskSectionCard(const AppAssets& assets, const core::RoutineSection& section,
                    QWidget* parent = nullptr);

    // True when rows were made anew (the tab order then has to follow). When they are, at most
    // `rowBudget` rows are made now (more when the focused row lies further), and the budget is
    // lowered by the rows made.
    bool setDayTasks(const QList<core::TaskItem>& dayTasks, const core::CopyText& copy,
                     qsizetype& rowBudget);
    // As above, with every row made at once.
    bool setDayTasks(const QList<core::TaskItem>& dayTasks, const core::CopyText& copy);
    // Makes up to `count` of the rows still to make, at least one and no more once `until` has
    // passed, next in the Tab order after `after` when given; returns the first new row's index.
    qsizetype buildPendingRows(qsizetype count,
                               const QDeadlineTimer& until = QDeadlineTimer::Forever,
                               QWidget* after = nullptr);
    bool hasPendingRows() const { return rows_.size() < tasks_.size(); }
    // Makes the rows down to the task's, when it is one of this section's; false when it is not.
    bool buildRowsThrough(const QString& taskId);
    // The space below the rows made, which says when the person comes near it.
    RowsToCome* rowsToCome() const { return rowsToCome_; }
    // The rows made so far, in the list's order.
    const QList<TaskRow*>& rows() const { return rows_; }

  signals:
    void toggleRequested(const QString& id);
    void editRequested(const QString& id);
    void deleteRequested(const QString& id);
    // The focused row went away and no row is left to take the focus.
    void focusLeft(bool byKeyboard);

  private:
    void removeRows();
    void keepSpaceForPendingRows();

    const AppAssets& assets_;
    const core::RoutineSection& section_;
    SectionTitle* title_;
    // The section's tasks of the day; rows_ shows the first of them.
    QList<core::TaskItem> tasks_;
    std::optional<core::CopyText> copy_;
    QList<TaskRow*> rows_;
    RowBlocks blocks_;
    RowsToCome* rowsToCome_;
};

}  // namespace mirelo::ui
