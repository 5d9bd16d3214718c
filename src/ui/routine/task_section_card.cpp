/*
 * Keeps the rows of one section in step with the day's tasks. An update with the same ids in the
 * same order relabels the existing rows; any other removes them and builds the first part of the
 * new list, within a budget shared through a reference. The full task list is stored before any
 * row is built, so later calls continue from the number of rows made. Keyboard focus is noted
 * before the removal and put back after it.
 */
#include "ui/routine/task_section_card.h"

#include <QApplication>
#include <QFrame>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/routine/task_row.h"
#include "ui/routine/today_figures.h"
#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_check_box.h"
#include "ui/widgets/rows_to_come.h"
#include "ui/widgets/section_title.h"

namespace mirelo::ui {
TaskSectionCard::TaskSectionCard(const AppAssets& assets, const core::RoutineSection& section,
                                 QWidget* parent)
    : AppCard(nullptr, {}, parent),
      assets_(assets),
      section_(section),
      title_(new SectionTitle()),
      blocks_(*new QVBoxLayout(), metrics::spaceXs),
      rowsToCome_(new RowsToCome()) {
    setObjectName(QStringLiteral("taskSection-") + QLatin1String(section.id));
    title_->setObjectName(QStringLiteral("sectionTitle"));
    title_->setWordWrap(true);
    body()->setSpacing(metrics::spaceXs);
    body()->addWidget(title_);
    body()->addSpacing(metrics::spaceXs);
    QBoxLayout& rows = blocks_.layout();
    rows.setContentsMargins(0, 0, 0, 0);
    rows.setSpacing(metrics::spaceXs);
    // The body takes over the layout created in the initialiser list; blocks_ goes on filling it.
    body()->addLayout(&rows);
    body()->addWidget(rowsToCome_);
}

bool TaskSectionCard::setDayTasks(const QList<core::TaskItem>& dayTasks,
                                  const core::CopyText& copy) {
    // The other overload lowers its budget, so it needs a variable. The day's count is enough for
    // any section, which holds only a part of those tasks.
    qsizetype everyRow = dayTasks.size();
    return setDayTasks(dayTasks, copy, everyRow);
}

bool TaskSectionCard::setDayTasks(const QList<core::TaskItem>& dayTasks, const core::CopyText& copy,
                                  qsizetype& rowBudget) {
    QList<core::TaskItem> tasks = sectionTasks(dayTasks, QString::fromLatin1(section_.id));
    title_->setText(copy.t(QString::fromLatin1(section_.titleKey)));
    copy_ = copy;
    // Compares with the whole previous list, not just the rows made, so a change among the pending
    // tasks also counts. Lists of different lengths are never equal.
    const bool sameRows = std::equal(tasks.cbegin(), tasks.cend(), tasks_.cbegin(), tasks_.cend(),
                                     [](const core::TaskItem& task, const core::TaskItem& shown) {
                                         return task.id == shown.id;
                                     });
    tasks_ = std::move(tasks);
    setVisible(!tasks_.isEmpty());
    if (sameRows) {
        // Only rows already made are updated; pending ones take their data from tasks_ and copy_
        // when they are built.
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            rows_.at(i)->setTask(tasks_.at(i), copy);
        }
        return false;
    }

    // Where the focus was, so that it can stay at the same place in the list.
    QWidget* focused = QApplication::focusWidget();
    // Must be found before removeRows(), after which the old rows can no longer be searched.
    qsizetype focusedRow = -1;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (focused != nullptr && rows_.at(i)->isAncestorOf(focused)) {
            focusedRow = i;
        }
    }
    const bool byKeyboard = focused != nullptr && showsFocusMark(*focused);

    removeRows();
    // With 20 tasks, a budget of 5 and the focus in row index 8, this gives min(20, max(5, 9)) = 9
    // rows, and the budget falls to 0, not -4.
    const qsizetype now = std::min(tasks_.size(), std::max(rowBudget, focusedRow + 1));
    buildPendingRows(now);
    rowBudget = std::max<qsizetype>(0, rowBudget - now);
    if (focusedRow < 0) {
        return true;
    }
    if (rows_.isEmpty()) {
        emit focusLeft(byKeyboard);
        return true;
    }
    // If the list became shorter, the last row takes the focus: index 4 with 3 rows left becomes
    // index 2. The focus goes to the check box even if it was on the row's menu.
    rows_.at(qMin(focusedRow, rows_.size() - 1))
        ->checkBox()
        ->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
    return true;
}

bool TaskSectionCard::buildRowsThrough(const QString& taskId) {
    const auto task =
        std::find_if(tasks_.cbegin(), tasks_.cend(),
                     [&taskId](const core::TaskItem& each) { return each.id == taskId; });
    if (task == tasks_.cend()) {
        return false;
    }
    const qsizetype index = task - tasks_.cbegin();
    if (index >= rows_.size()) {
        // For index 7 with 5 rows made, 3 more are built. The default deadline never expires, so
        // the wanted row is reached in this one call.
        buildPendingRows(index + 1 - rows_.size());
    }
    return true;
}

void TaskSectionCard::removeRows() {
    // Both are emptied together, so that rows_ does not keep pointers to rows taken out of the
    // blocks.
    blocks_.clear();
    rows_.clear();
}

void TaskSectionCard::keepSpaceForPendingRows() {
    // Below each row: its divider and the spacing on both sides of it.
    rowsToCome_->setPending(tasks_.size() - rows_.size(),
                            rows_.isEmpty() ? nullptr : rows_.constFirst(),
                            2 * metrics::spaceXs + 1);
}

qsizetype TaskSectionCard::buildPendingRows(qsizetype count, const QDeadlineTimer& until,
                                            QWidget* after) {
    const qsizetype first = rows_.size();
    const qsizetype end = first + std::min(count, tasks_.size() - first);
    // The first row ignores the deadline, so repeated calls with a positive count get on even when
    // time has already run out.
    for (qsizetype i = first; i < end && (i == first || !until.hasExpired()); ++i) {
        // The divider goes before a row, not after it, so the list never ends in one, and a later
        // batch is still divided from the earlier rows.
        if (!rows_.isEmpty()) {
            auto* divider = new QFrame();
            setStyleRole(*divider, "divider");
            blocks_.append(divider);
        }
        auto* row = new TaskRow(assets_);
        // copy_ is set by setDayTasks before it builds rows; until then tasks_ is empty and this
        // loop does not run.
        row->setTask(tasks_.at(i), *copy_);
        connect(row, &TaskRow::toggleRequested, this, &TaskSectionCard::toggleRequested);
        connect(row, &TaskRow::editRequested, this, &TaskSectionCard::editRequested);
        connect(row, &TaskRow::deleteRequested, this, &TaskSectionCard::deleteRequested);
        blocks_.append(row);
        rows_.append(row);
    }
    blocks_.showAppended(after);
    keepSpaceForPendingRows();
    return first;
}

}  // namespace mirelo::ui
