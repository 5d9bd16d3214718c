#pragma once

#include <QDateTime>
#include <QList>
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
// The first open task still ahead of `now`, else the earliest overdue one, else none.
std::optional<core::TaskItem> nextTaskFor(const QList<core::TaskItem>& dayTasks,
                                          const QDateTime& now);
// The day's tasks of one section, by time text; equal times keep their order.
QList<core::TaskItem> sectionTasks(const QList<core::TaskItem>& dayTasks, const QString& sectionId);

}  // namespace mirelo::ui
