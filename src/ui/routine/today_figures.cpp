#include "ui/routine/today_figures.h"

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
    return static_cast<int>(std::round(static_cast<double>(ticked) / total * 100.0));
}

std::optional<core::TaskItem> nextTaskFor(const QList<core::TaskItem>& dayTasks,
                                          const QDateTime& now) {
    struct Timed {
        QDateTime moment;
        const core::TaskItem* task;
    };
    QList<Timed> open;
    for (const core::TaskItem& task : dayTasks) {
        if (!task.completed) {
            open.append({core::taskTime(task.time, now), &task});
        }
    }
    if (open.isEmpty()) {
        return std::nullopt;
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const Timed& a, const Timed& b) { return a.moment < b.moment; });
    const auto ahead = std::find_if(open.cbegin(), open.cend(),
                                    [&now](const Timed& timed) { return timed.moment > now; });
    return *(ahead != open.cend() ? ahead : open.cbegin())->task;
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
                         return QString::compare(a.time, b.time) < 0;
                     });
    return tasks;
}

}  // namespace mirelo::ui
