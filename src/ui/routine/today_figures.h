#pragma once

#include <QDateTime>
#include <QList>
#include <QtGlobal>
#include <optional>

#include "core/task_item.h"

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

// What the Today screen counts at one moment.
struct TodayFigures {
    QList<core::TaskItem> dayTasks;  // the day's tasks, in task order
    int ticked = 0;
    int total = 0;
    int percent = 0;  // 0 to 100
};

TodayFigures todayFigures(const core::AppState& state, const QDateTime& now);
// ticked ÷ total × 100, halves away from zero; 0 without tasks.
int roundedPercent(int ticked, int total);
// The next task, and until when it stays the next one.
struct NextTask {
    std::optional<core::TaskItem> task;
    // The task's own moment while it lies ahead: from then on another task is next. None while
    // the task is overdue or there is none, which stays so for the rest of the day.
    std::optional<qint64> changesAtMs;
};

// The first open task still ahead of `now`, else the earliest overdue one, else none. Each
// distinct time of day is turned into a moment once, not once per task.
NextTask nextTaskFor(const QList<core::TaskItem>& dayTasks, const QDateTime& now);
// The day's tasks of one section, by time text; equal times keep their order.
QList<core::TaskItem> sectionTasks(const QList<core::TaskItem>& dayTasks, const QString& sectionId);

}  // namespace mirelo::ui
