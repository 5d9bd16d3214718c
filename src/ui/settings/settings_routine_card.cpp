/*
 * Keeps the rows of the routine's tasks in step with the app state. A state change runs refresh,
 * which sets the texts and calls showRows; that sorts the tasks, reuses rows by task id and makes
 * the first few missing ones, and a timer then runs buildRowsSlice for the rest. The two share one
 * rule: rows_, the blocks in the layout and the front of tasks_ match index by index. Edit and
 * delete start from a row's signals, while the reset button runs a coroutine that resetting_ keeps
 * from running twice.
 */
#include "ui/settings/settings_routine_card.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMultiHash>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/routine_sections.h"
#include "ui/app_navigation.h"
#include "ui/save_with_feedback.h"
#include "ui/settings/routine_reset_confirmation.h"
#include "ui/settings/routine_tool_row.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/undo_snack.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/empty_state_label.h"
#include "ui/widgets/icon_button.h"
#include "ui/widgets/rows_to_come.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/snack_host.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// Made with the card; the rest come within reach in the slices right after.
constexpr qsizetype kRowsAtOnce = 8;
// Rows made per slice are checked against this, so the window still answers between slices.
constexpr int kSliceMs = 8;

}  // namespace

// rowsLayout_ has to stay declared before blocks_ in the class: blocks_ is built from
// *rowsLayout_, and members are made in the order of their declaration.
SettingsRoutineCard::SettingsRoutineCard(const AppScope& scope, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      scope_(scope),
      title_(new SectionTitle()),
      reset_(new BusyButton(ButtonKind::outlined, QString())),
      count_(new TextLabel()),
      empty_(new EmptyStateLabel(QStringLiteral("noTasksText"))),
      rowsLayout_(new QVBoxLayout()),
      blocks_(*rowsLayout_, 0),
      rowsToCome_(new RowsToCome()) {
    setObjectName(QStringLiteral("settingsRoutineCard"));
    title_->setObjectName(QStringLiteral("routineToolsTitle"));
    reset_->setObjectName(QStringLiteral("resetRoutineButton"));
    count_->setObjectName(QStringLiteral("routineTaskCount"));
    reset_->setIdleIcon(
        scope.assets.icon(QStringLiteral("history"), buttonContentColor(ButtonKind::outlined)));
    setStyleRole(*count_, "progressTitle");
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);

    QVBoxLayout* layout = body();
    layout->setSpacing(metrics::spaceXl);
    layout->addWidget(title_);
    layout->addWidget(reset_, 0, Qt::AlignLeft);
    layout->addWidget(count_);
    layout->addLayout(rowsLayout_);
    layout->addWidget(rowsToCome_);
    layout->addWidget(empty_);

    connect(reset_, &QPushButton::clicked, this,
            [this] { core::startDetached(resetRoutine(), "resetRoutine"); });
    connect(&scope_.state, &core::AppState::changed, this, &SettingsRoutineCard::refresh);
    // With an interval of 0 the timer fires from the event loop, and starting it while it waits
    // only restarts it. So showRows, buildRowsSlice and the reached signal can each start it
    // without slices piling up.
    rowSlices_.setSingleShot(true);
    rowSlices_.setInterval(0);
    connect(&rowSlices_, &QTimer::timeout, this, &SettingsRoutineCard::buildRowsSlice);
    connect(rowsToCome_, &RowsToCome::reached, &rowSlices_, qOverload<>(&QTimer::start));
    refresh();
}

void SettingsRoutineCard::refresh() {
    const core::AppState& state = scope_.state;
    const core::CopyText copy = state.copy();
    title_->setText(copy.t(QStringLiteral("routineTools")));
    reset_->setText(copy.t(QStringLiteral("resetRoutine")));
    reset_->setAccessibleName(reset_->text());
    count_->setText(copy.t(QStringLiteral("customTasks")) + QStringLiteral(": ") +
                    QString::number(state.routineTaskCount()));
    empty_->setText(copy.t(QStringLiteral("noCustomTasks")));
    empty_->setVisible(state.tasks().isEmpty());
    showRows();
}

// The row comes back in neither blocks_ nor rows_; the caller has to add it to both at the same
// index.
RoutineToolRow* SettingsRoutineCard::newRow(const core::TaskItem& task,
                                            const core::CopyText& copy) {
    auto* row = new RoutineToolRow(scope_.assets);
    connect(row, &RoutineToolRow::editRequested, this, &SettingsRoutineCard::edit);
    connect(row, &RoutineToolRow::deleteRequested, this, &SettingsRoutineCard::remove);
    row->setTask(task, copy);
    return row;
}

void SettingsRoutineCard::showRows() {
    // Kept as a member because later slices go on from this same order until the next state change
    // sorts again.
    tasks_ = core::sortTasks(scope_.state.tasks());
    // Rows already made stay made, and one more for a task just added; the rest come in slices.
    const qsizetype shownNow = std::min(tasks_.size(), std::max(kRowsAtOnce, rows_.size() + 1));
    // With 30 tasks and no rows yet this takes min(30, max(8, 1)) = 8; with 12 rows made it takes
    // 13, and with 5 tasks just 5, so first() is not asked for more than the list holds.
    const QList<core::TaskItem> tasks = tasks_.first(shownNow);
    const core::CopyText copy = scope_.state.copy();
    // Each task keeps the row that showed it, so a change touches only its own row and the
    // focused button stays where it is.
    QMultiHash<QString, RoutineToolRow*> byId;
    byId.reserve(rows_.size());
    for (RoutineToolRow* row : std::as_const(rows_)) {
        byId.insert(row->taskId(), row);
    }
    QList<RoutineToolRow*> rows;
    rows.reserve(tasks.size());
    for (const core::TaskItem& task : tasks) {
        // Taking the row out leaves in byId just the rows whose task is gone or lies past
        // shownNow; the loop after this one removes those. An id without a row gives a null
        // pointer.
        RoutineToolRow* row = byId.take(task.id);
        if (row == nullptr) {
            row = newRow(task, copy);
        } else {
            row->setTask(task, copy);
        }
        rows.append(row);
    }
    // Whether a row about to go holds the focus, so it can move to a row that stays.
    bool focusLeaves = false;
    for (RoutineToolRow* row : std::as_const(byId)) {
        // Asked before the row is hidden, because hiding a widget that has the focus makes Qt move
        // the focus elsewhere.
        focusLeaves = focusLeaves || row->isAncestorOf(QApplication::focusWidget());
        blocks_.take(row);
        row->hide();
        // Not deleted at once: the change may come from this row's own delete button, whose signal
        // would still be running.
        row->deleteLater();
    }
    // Rows A, B, C with a new X in front: index 0 holds A, so X goes in there; A, B and C then
    // match at 1, 2 and 3 and are left alone.
    for (qsizetype index = 0; index < rows.size(); ++index) {
        RoutineToolRow* row = rows.at(index);
        if (index < blocks_.count() && blocks_.at(index) == row) {
            continue;
        }
        // A new or moved row: into its place in the layout and in the Tab order, which for a
        // new row would otherwise be the end of the window's.
        blocks_.take(row);
        blocks_.insert(index, row);
        QWidget* previous =
            index == 0 ? static_cast<QWidget*>(reset_) : rows.at(index - 1)->deleteButton();
        QWidget::setTabOrder(previous, row->editButton());
        QWidget::setTabOrder(row->editButton(), row->deleteButton());
    }
    rows_ = std::move(rows);
    if (focusLeaves) {
        if (rows_.isEmpty()) {
            reset_->setFocus(Qt::OtherFocusReason);
        } else {
            rows_.constLast()->deleteButton()->setFocus(Qt::OtherFocusReason);
        }
    }
    keepSpaceForPendingRows();
    if (rows_.size() < tasks_.size()) {
        rowSlices_.start();
    }
}

// Has to run after tasks_ or rows_ changes, since the pending number is the difference of the two:
// 30 tasks with 8 rows leave 22.
void SettingsRoutineCard::keepSpaceForPendingRows() {
    rowsToCome_->setPending(tasks_.size() - rows_.size(),
                            rows_.isEmpty() ? nullptr : rows_.constFirst(), 0);
}

// Out of reach it returns without starting the timer again, so the slices rest until rowsToCome_
// signals reached.
void SettingsRoutineCard::buildRowsSlice() {
    // Made as far as a view below the one on screen.
    if (!rowsToCome_->inReach()) {
        return;
    }
    const QDeadlineTimer until(kSliceMs);
    const core::CopyText copy = scope_.state.copy();
    // Read before the loop, because afterwards the last row is already one of the new ones.
    QWidget* previous =
        rows_.isEmpty() ? static_cast<QWidget*>(reset_) : rows_.constLast()->deleteButton();
    // The time is checked before a row, not during it, so a slice can run past its 8 ms by the row
    // in hand. As rows_ mirrors the front of tasks_, its size is the index of the next task
    // without a row.
    while (rows_.size() < tasks_.size() && !until.hasExpired()) {
        RoutineToolRow* row = newRow(tasks_.at(rows_.size()), copy);
        blocks_.append(row);
        rows_.append(row);
    }
    blocks_.showAppended(previous);
    keepSpaceForPendingRows();
    if (rows_.size() < tasks_.size()) {
        rowSlices_.start();
    }
}

void SettingsRoutineCard::edit(const QString& id) {
    if (scope_.navigation != nullptr) {
        scope_.navigation->editTask(this, id);
    }
}

void SettingsRoutineCard::remove(const QString& id) {
    core::AppState& state = scope_.state;
    // The id is copied into the operation, as the reference belongs to the signal call. The row
    // itself is not touched here; it goes when the state change reaches showRows.
    startUndoable(state, [&state, id] { return state.deleteTask(id); },
                  state.copy().t(QStringLiteral("taskDeleted")),
                  {.page = this, .where = "deleteTask"});
}

QCoro::Task<> SettingsRoutineCard::resetRoutine() {
    if (resetting_) {
        co_return;
    }
    // Set before the question opens and cleared on a "no" or once the save has finished, so a
    // second click in between does nothing.
    resetting_ = true;
    const QPointer<SettingsRoutineCard> self(this);
    core::AppState& state = scope_.state;
    const bool confirmed = co_await confirmRoutineReset(this, scope_.assets, state.copy());
    // The card can be destroyed while the question is open; no member may be touched before this
    // check.
    if (self == nullptr) {
        co_return;
    }
    if (!confirmed) {
        resetting_ = false;
        co_return;
    }
    startSaveWithFeedback(state, [&state] { return state.resetRoutine(); },
                          {.page = this,
                           .where = "resetRoutine",
                           .button = reset_,
                           .doneKey = QStringLiteral("routineReset"),
                           .finished = [this](bool) { resetting_ = false; }});
}

}  // namespace mirelo::ui
