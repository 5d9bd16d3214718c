/*
 * Runs the page of the day's tasks: it turns the state into figures, cards and task rows, and
 * sends what the person does back to the state. Actions do not edit the cards themselves; the
 * state's changed signal queues a refresh, which reads everything anew. A clock timer moves the
 * time and the next task between refreshes. Rows are costly to make, so a refresh starts with a
 * few and a zero-interval timer adds others in short slices. Tab order, focus and revealing a task
 * have to allow for rows that do not exist yet.
 */
#include "ui/routine/today_page.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "core/app_state.h"
#include "core/date_keys.h"
#include "core/routine_sections.h"
#include "ui/routine/routine_overview_card.h"
#include "ui/routine/section_progress_card.h"
#include "ui/routine/stats_grid.h"
#include "ui/routine/task_editor_dialog.h"
#include "ui/routine/task_row.h"
#include "ui/routine/task_section_card.h"
#include "ui/routine/today_figures.h"
#include "ui/routine/today_header_card.h"
#include "ui/save_with_feedback.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/undo_snack.h"
#include "ui/widgets/app_card.h"
#include "ui/widgets/app_check_box.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/menu_button.h"
#include "ui/widgets/rows_to_come.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

constexpr int kClockIntervalMs = 1000;
constexpr qint64 kMinuteMs = 60LL * 1000;
// Made before the first frame: at the window's first size the day's figures fill the view, and
// the rows below them come within reach in the slices right after.
constexpr qsizetype kRowsAtOnce = 4;
// Rows made per slice are checked against this, so the window still answers between slices.
constexpr int kSliceMs = 8;

}  // namespace

// The section cards are created once, in the order of kRoutineSections, and taskCards_ keeps that
// order for the Tab chain and the focus search. The closing refresh fills the page before it is
// first shown.
TodayPage::TodayPage(const AppScope& scope, QWidget* parent)
    : AppPage(scope.state, parent),
      scope_(scope),
      now_(scope.state.now()),
      header_(new TodayHeaderCard(scope.assets)),
      stats_(new StatsGrid(scope.assets)),
      overview_(new RoutineOverviewCard(scope.assets)),
      sectionProgress_(new SectionProgressCard()),
      emptyDay_(new AppCard()),
      emptyDayRow_(new InfoRow(scope.assets, QStringLiteral("event_busy"), QString(), QString())) {
    setObjectName(QStringLiteral("todayPage"));
    emptyDay_->setObjectName(QStringLiteral("emptyDayCard"));
    emptyDay_->body()->addWidget(emptyDayRow_);

    addPart(header_);
    addPart(stats_);
    addPart(overview_);
    addPart(sectionProgress_);
    for (const core::RoutineSection& section : core::kRoutineSections) {
        auto* card = new TaskSectionCard(scope.assets, section);
        connect(card, &TaskSectionCard::toggleRequested, this, &TodayPage::toggle);
        connect(card, &TaskSectionCard::editRequested, this, &TodayPage::edit);
        connect(card, &TaskSectionCard::deleteRequested, this, &TodayPage::remove);
        connect(card, &TaskSectionCard::focusLeft, this, &TodayPage::focusAfterRemovedRow);
        // Starting a running timer restarts it, so several cards coming within reach together lead
        // to one slice.
        connect(card->rowsToCome(), &RowsToCome::reached, &rowSlices_, qOverload<>(&QTimer::start));
        addPart(card);
        taskCards_.append(card);
    }
    addPart(emptyDay_);

    connect(header_->sosButton(), &QPushButton::clicked, this, &TodayPage::sendSos);
    connect(header_->clearButton(), &QPushButton::clicked, this, &TodayPage::clearCompleted);
    connect(&scope_.state, &core::AppState::changed, this, &TodayPage::scheduleRefresh);
    clock_.setInterval(kClockIntervalMs);
    connect(&clock_, &QTimer::timeout, this, &TodayPage::advanceClock);
    clock_.start();
    rowSlices_.setSingleShot(true);
    rowSlices_.setInterval(0);
    connect(&rowSlices_, &QTimer::timeout, this, &TodayPage::buildRowsSlice);
    refresh();
}

// Runs once a second and does little on most ticks: the header gets the new time, while the full
// refresh waits for a change of day and the next task for nextTaskIsStale.
void TodayPage::advanceClock() {
    now_ = scope_.state.now();
    const QString today = core::dateKey(now_);
    if (scope_.state.lastRoutineDate() != today) {
        // The app stayed open past midnight: yesterday's ticks go into the history first.
        core::AppState& state = scope_.state;
        // The lambda captures the state and not the page, so the save itself does not depend on
        // the page's members.
        startSaveWithFeedback(state, [&state] { return state.closeEndedDay(); },
                              {.page = this, .where = "closeEndedDay"});
    }
    if (today != shownDay_) {
        scheduleRefresh();
    }
    header_->setMoment(now_, scope_.state.copy());
    if (nextTaskIsStale()) {
        showNextTask();
    }
}

// Several changes in a row end in one refresh, on the next pass of the event loop. The flag is
// cleared before refresh runs, so a change signalled during it queues another. With the page as
// context, a pending call is dropped when the page is destroyed.
void TodayPage::scheduleRefresh() {
    if (refreshQueued_) {
        return;
    }
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        refresh();
    });
}

// The time is read once, so that the figures, the header and the next task all describe the same
// moment. It also records the day shown, which advanceClock compares with today.
void TodayPage::refresh() {
    now_ = scope_.state.now();
    shownDay_ = core::dateKey(now_);
    const core::CopyText copy = scope_.state.copy();
    const TodayFigures figures = todayFigures(scope_.state, now_);

    header_->setTexts(copy, scope_.state.personalDetails());
    header_->clearButton()->setEnabled(figures.ticked > 0);
    stats_->setItems({
        {QStringLiteral("check_circle"), QString::number(figures.ticked),
         copy.t(QStringLiteral("completed")), colors::primary},
        {QStringLiteral("pending_actions"), QString::number(figures.total - figures.ticked),
         copy.t(QStringLiteral("remaining")), colors::secondary},
        {QStringLiteral("percent"), QString::number(figures.percent) + QLatin1Char('%'),
         copy.t(QStringLiteral("done")), colors::onPrimaryContainer},
    });
    overview_->setProgress(figures.percent, copy);
    sectionProgress_->setDayTasks(figures.dayTasks, copy);
    bool rowsRemade = false;
    qsizetype rowBudget = kRowsAtOnce;
    for (TaskSectionCard* card : taskCards_) {
        // The call stands to the left of || on purpose: the other way round, the first card that
        // remade its rows would keep the later cards from getting their tasks.
        rowsRemade = card->setDayTasks(figures.dayTasks, copy, rowBudget) || rowsRemade;
    }
    emptyDayRow_->setTitle(copy.t(QStringLiteral("noTasksToday")));
    emptyDayRow_->setBody(copy.t(QStringLiteral("noTasksHint")));
    emptyDay_->setVisible(figures.dayTasks.isEmpty());
    // Must come before showNextTask, which reads dayTasks_ and would otherwise choose from the
    // previous list.
    dayTasks_ = figures.dayTasks;
    header_->setMoment(now_, copy);
    showNextTask();
    if (rowsRemade) {
        orderTabs();
    }
    if (std::any_of(taskCards_.cbegin(), taskCards_.cend(),
                    [](const TaskSectionCard* card) { return card->hasPendingRows(); })) {
        rowSlices_.start();
    }
}

// Makes waiting rows for cards within reach until the time is up, then starts the timer again if a
// card it worked on still has some. Returning to the event loop in between lets input and painting
// through.
void TodayPage::buildRowsSlice() {
    const QDeadlineTimer until(kSliceMs);
    // The widget the next new row follows in the Tab order: the last row made before it.
    QWidget* previous = header_->clearButton();
    bool more = false;
    for (TaskSectionCard* card : taskCards_) {
        // Each section makes its rows in order, as far as a view below the one on screen.
        if (card->hasPendingRows() && card->rowsToCome()->inReach() && !until.hasExpired()) {
            // A card with rows continues after its own last one; an empty card follows the last
            // row of the cards before it, or the clear button if there is none.
            QWidget* after =
                card->rows().isEmpty() ? previous : card->rows().constLast()->menuButton();
            card->buildPendingRows(std::numeric_limits<qsizetype>::max(), until, after);
            more = more || card->hasPendingRows();
        }
        // Done for cards that made nothing in this slice too, so that later rows are not linked in
        // ahead of theirs.
        if (!card->rows().isEmpty()) {
            previous = card->rows().constLast()->menuButton();
        }
    }
    if (more) {
        rowSlices_.start();
    }
}

// Makes rows up to a given task without waiting for the view to reach them. The first card to
// answer true ends the search, and the Tab chain is rebuilt to take in its new rows.
void TodayPage::buildRowsThrough(const QString& taskId) {
    for (TaskSectionCard* card : taskCards_) {
        if (card->buildRowsThrough(taskId)) {
            orderTabs();
            return;
        }
    }
}

// Which task is next moves only with the tasks, the minute, or the next task's own moment.
bool TodayPage::nextTaskIsStale() const {
    const qint64 nowMs = now_.toMSecsSinceEpoch();
    // Whole minutes are compared: 119,999 ms is minute 1 and 120,000 ms is minute 2. Testing for a
    // difference, not for a later minute, also catches a clock set back. The second test covers a
    // task's moment that falls within the current minute.
    return nowMs / kMinuteMs != nextTaskMinute_ ||
           (nextTaskChangesAtMs_ && nowMs >= *nextTaskChangesAtMs_);
}

// Stores the minute and the moment that nextTaskIsStale checks, so each choice also sets when it
// will be made again.
void TodayPage::showNextTask() {
    const NextTask next = nextTaskFor(dayTasks_, now_);
    nextTaskMinute_ = now_.toMSecsSinceEpoch() / kMinuteMs;
    nextTaskChangesAtMs_ = next.changesAtMs;
    overview_->setNextTask(next.task, scope_.state.copy());
}

// Rows made after the page keep the reading order: header buttons, then each row's check box
// and menu, section by section.
void TodayPage::orderTabs() {
    QList<QWidget*> chain{header_->sosButton(), header_->clearButton()};
    for (const TaskSectionCard* card : taskCards_) {
        for (const TaskRow* row : card->rows()) {
            chain.append(row->checkBox());
            chain.append(row->menuButton());
        }
    }
    // setTabOrder places the second widget right after the first, so the pairs must be linked from
    // front to back. The two header buttons are there even on a day without rows.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
    }
}

void TodayPage::focusAfterRemovedRow(bool byKeyboard) {
    const Qt::FocusReason reason = byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason;
    for (const TaskSectionCard* card : taskCards_) {
        // isHidden is about the card's own setting, so a card still counts while the page around
        // it is not on screen.
        if (!card->isHidden() && !card->rows().isEmpty()) {
            card->rows().front()->checkBox()->setFocus(reason);
            return;
        }
    }
    header_->sosButton()->setFocus(reason);
}

// The id is captured by value because the lambda runs later, when the caller's string may be gone.
void TodayPage::revealTask(const QString& taskId) {
    // Queued behind a refresh already asked for, so the row found is the one on screen.
    QMetaObject::invokeMethod(
        this,
        [this, taskId] {
            // The row may still be waiting for its slice, so it has to be made before the search.
            // If no shown card has the task, neither scroll position nor focus changes.
            buildRowsThrough(taskId);
            for (const TaskSectionCard* card : taskCards_) {
                for (TaskRow* row : card->rows()) {
                    if (row->taskId() == taskId && !card->isHidden()) {
                        ensureWidgetVisible(row);
                        row->checkBox()->setFocus(Qt::OtherFocusReason);
                        return;
                    }
                }
            }
        },
        Qt::QueuedConnection);
}

void TodayPage::toggle(const QString& id) {
    core::AppState& state = scope_.state;
    // The id is copied into the lambda, since the reference passed with the signal need not last
    // as long as the save.
    startSaveWithFeedback(state, [&state, id] { return state.toggleTask(id); },
                          {.page = this, .where = "toggleTask"});
}

void TodayPage::remove(const QString& id) {
    core::AppState& state = scope_.state;
    startUndoable(state, [&state, id] { return state.deleteTask(id); },
                  state.copy().t(QStringLiteral("taskDeleted")),
                  {.page = this, .where = "deleteTask"});
}

void TodayPage::clearCompleted() {
    core::AppState& state = scope_.state;
    startUndoable(state, [&state] { return state.clearCompleted(); },
                  state.copy().t(QStringLiteral("completedCleared")),
                  {.page = this, .where = "clearCompleted"});
}

void TodayPage::edit(const QString& id) {
    openTaskEditor(this, id, scope_);
}

// Passes the SOS button along with the save, and the key of the text for when it is done.
void TodayPage::sendSos() {
    core::AppState& state = scope_.state;
    startSaveWithFeedback(state, [&state] { return state.sendSos(); },
                          {.page = this,
                           .where = "sendSos",
                           .button = header_->sosButton(),
                           .doneKey = QStringLiteral("sosSent")});
}

}  // namespace mirelo::ui
