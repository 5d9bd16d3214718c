#pragma once

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QList>
#include <QTimer>
#include <optional>

#include "core/task_item.h"
#include "ui/app_scope.h"
#include "ui/widgets/app_page.h"

namespace mirelo::ui {

class AppCard;
class InfoRow;
class RoutineOverviewCard;
class SectionProgressCard;
class StatsGrid;
class TaskSectionCard;
class TodayHeaderCard;

// The day at a glance: who it is for, the date and a live clock, SOS, the day's counters, the
// next task, progress by section and the day's tasks to tick, edit or delete.
//
// It follows the state's notifications on the next turn of the event loop (a tick or a delete
// changes the state from inside the row that asked), and a one-second clock that moves only the
// clock, the date and the next task, and closes the day when the date has moved on. A long day
// shows its first rows at once and makes the others in short slices after, as far as a view below
// the one on screen, so neither the first frame nor a change waits for thousands of rows, and a
// long day costs what the window shows until the person scrolls or tabs down.
class TodayPage : public AppPage {
    Q_OBJECT

  public:
    explicit TodayPage(const AppScope& scope, QWidget* parent = nullptr);

    // Puts the keyboard on the task's row and scrolls it into sight, once the list is up to date.
    void revealTask(const QString& taskId);

    // What the one-second timer runs.
    void advanceClock();
    const QTimer& clockTimer() const { return clock_; }

    TodayHeaderCard* header() const { return header_; }
    StatsGrid* statsGrid() const { return stats_; }
    RoutineOverviewCard* overview() const { return overview_; }
    SectionProgressCard* sectionProgress() const { return sectionProgress_; }
    const QList<TaskSectionCard*>& taskCards() const { return taskCards_; }
    AppCard* emptyDayCard() const { return emptyDay_; }

  private:
    void scheduleRefresh();
    void refresh();
    bool nextTaskIsStale() const;
    void showNextTask();
    void orderTabs();
    // Makes the rows not made yet for a few milliseconds, then lets the loop run again.
    void buildRowsSlice();
    // Makes the rows of the task's section down to its row, when they are not made yet.
    void buildRowsThrough(const QString& taskId);
    void focusAfterRemovedRow(bool byKeyboard);

    void toggle(const QString& id);
    void remove(const QString& id);
    void edit(const QString& id);
    void clearCompleted();
    void sendSos();

    AppScope scope_;
    QDateTime now_;
    QString shownDay_;
    // The day's tasks as last refreshed, and the minute the next task was last worked out in.
    QList<core::TaskItem> dayTasks_;
    qint64 nextTaskMinute_ = -1;
    std::optional<qint64> nextTaskChangesAtMs_;
    QTimer clock_;
    bool refreshQueued_ = false;
    // Rows further down than a window shows are made after the first frame, in slices, as they
    // come into reach.
    QTimer rowSlices_;

    TodayHeaderCard* header_;
    StatsGrid* stats_;
    RoutineOverviewCard* overview_;
    SectionProgressCard* sectionProgress_;
    QList<TaskSectionCard*> taskCards_;
    AppCard* emptyDay_;
    InfoRow* emptyDayRow_;
};

}  // namespace mirelo::ui
