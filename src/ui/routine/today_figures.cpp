/*
 * Works out the numbers and task choices of a day from a task list and a given moment, without
 * keeping anything between calls. The caller passes the time in, so figures and next task can be
 * computed for the same instant. The list in TodayFigures can be passed on to nextTaskFor and
 * sectionTasks, which return copies of tasks and leave their input as it was.
 */
#include "ui/routine/today_figures.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/app_state.h"
#include "core/date_keys.h"

namespace mirelo::ui {

TodayFigures todayFigures(const core::AppState& state, const QDateTime& now) {
    TodayFigures figures;
    figures.dayTasks = state.visibleTasksFor(now);
    figures.total = static_cast<int>(figures.dayTasks.size());
    figures.ticked =
        static_cast<int>(std::count_if(figures.dayTasks.cbegin(), figures.dayTasks.cend(),
                                       [](const core::TaskItem& task) { return task.completed; }));
    figures.percent = roundedPercent(figures.ticked, figures.total);
    return figures;
}

int roundedPercent(int ticked, int total) {
    if (total == 0) {
        return 0;
    }
    // The cast comes before the division, which would otherwise drop the fraction: 1 of 8 gives
    // 12.5 and so 13. Rounding also means that 299 of 300 shows 100 with a task still open.
    return static_cast<int>(std::round(static_cast<double>(ticked) / total * 100.0));
}

NextTask nextTaskFor(const QList<core::TaskItem>& dayTasks, const QDateTime& now) {
    struct Timed {
        qint64 momentMs;
        const core::TaskItem* task;
    };
    // A conversion to local time may ask the system for the time zone: once per time of day.
    QHash<qint64, qint64> momentOfMinute;
    QList<Timed> open;
    for (const core::TaskItem& task : dayTasks) {
        if (task.completed) {
            continue;
        }
        const qint64 minute = core::taskMinuteOfDay(task.time);
        auto known = momentOfMinute.constFind(minute);
        if (known == momentOfMinute.cend()) {
            known =
                momentOfMinute.insert(minute, core::taskTime(task.time, now).toMSecsSinceEpoch());
        }
        // The pointer refers into dayTasks, which stays unchanged during the call; the task is
        // copied when returned.
        open.append({*known, &task});
    }
    if (open.isEmpty()) {
        return {};
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const Timed& a, const Timed& b) { return a.momentMs < b.momentMs; });
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // Strictly later: at 12:00 sharp a 12:00 task is no longer ahead. If 08:00 is open too and
    // nothing comes later, the 08:00 task is returned.
    const auto ahead = std::find_if(open.cbegin(), open.cend(),
                                    [nowMs](const Timed& timed) { return timed.momentMs > nowMs; });
    if (ahead == open.cend()) {
        return {.task = *open.constFirst().task, .changesAtMs = std::nullopt};
    }
    return {.task = *ahead->task, .changesAtMs = ahead->momentMs};
}

QList<core::TaskItem> sectionTasks(const QList<core::TaskItem>& dayTasks,
                                   const QString& sectionId) {
    QList<core::TaskItem> tasks;
    for (const core::TaskItem& task : dayTasks) {
        if (task.category == sectionId) {
            tasks.append(task);
        }
    }
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const core::TaskItem& a, const core::TaskItem& b) {
                         // Compares text, so the order follows the clock as long as hours have two
                         // digits: "09:30" comes before "10:00".
                         return QString::compare(a.time, b.time) < 0;
                     });
    return tasks;
}

}  // namespace mirelo::ui
