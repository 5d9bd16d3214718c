// Closing a past day into the history, and how long history and check-ins are kept.
#include <algorithm>

#include "core/app_state.h"
#include "core/date_keys.h"

namespace mirelo::core {
namespace {

// The new entry plus at most 89 older ones fill this limit.
constexpr int kHistoryLimit = 90;
constexpr qint64 kDaySeconds = 24 * 60 * 60;
// With 24-hour days, 364 periods back plus today make 365 days, and 89 plus today make 90.
constexpr qint64 kCheckInPeriods = 364;
constexpr qint64 kHistoryPeriods = 89;

}  // namespace

// Closes only the day in lastRoutineDate_; after a gap of several days, the days between get no
// entry. Any differing date triggers it, even an earlier one.
void AppState::_rolloverIfNeeded() {
    const QDateTime current = now();
    const QString today = dateKey(current);
    if (lastRoutineDate_ == today) {
        return;
    }
    // An unreadable stored key falls back to 24 hours before now when choosing the visible tasks.
    const QDateTime closedDay =
        parseDateKey(lastRoutineDate_).value_or(current.addSecs(-kDaySeconds));
    // Taken before the reset below, so the entry is built from tasks that still carry the day's
    // completion.
    const QList<TaskItem> dayTasks = visibleTasksFor(closedDay);
    if (!dayTasks.isEmpty()) {
        const HistoryEntry entry = HistoryEntry::fromTasks(lastRoutineDate_, dayTasks);
        QList<HistoryEntry> updated{entry};
        updated.append(history_.mid(0, kHistoryLimit - 1));
        history_ = updated;

        // For an eligible state, 3 of 5 done queues an event and 5 of 5 queues none.
        if (clinicSyncEligible() && entry.completedTasks < entry.totalTasks) {
            Json data = Json::object();
            data["routine_date"] = jsonText(lastRoutineDate_);
            data["completed_tasks"] = entry.completedTasks;
            data["total_tasks"] = entry.totalTasks;
            _enqueueEvent(lastRoutineDate_, data, QStringLiteral("missed_routine"));
        }
    }
    // The reset covers the whole task list, not just the tasks visible on the closed day.
    QList<TaskItem> cleared;
    for (const TaskItem& task : tasks_) {
        cleared.append(task.copyWith({.completed = false, .completedAt = QString()}));
    }
    tasks_ = cleared;
    // Set last, because the entry and the event above need the old date.
    lastRoutineDate_ = today;
}

void AppState::_pruneLocalHistory() {
    // Exact 24-hour spans back from local midnight, not calendar days.
    const QDateTime midnight = now().date().startOfDay();

    const QDateTime checkInCutoff = midnight.addSecs(-kCheckInPeriods * kDaySeconds);
    QList<CheckInEntry> keptCheckIns;
    for (const CheckInEntry& entry : checkIns_) {
        // A timestamp that does not parse drops the check-in, just as an old one does.
        const auto moment = parseIsoDateTime(entry.createdAt);
        if (moment && *moment >= checkInCutoff) {
            keptCheckIns.append(entry);
        }
    }
    // Newest first by stored text, not by parsed moment; equal texts keep their order.
    std::stable_sort(keptCheckIns.begin(), keptCheckIns.end(),
                     [](const CheckInEntry& a, const CheckInEntry& b) {
                         return QString::compare(a.createdAt, b.createdAt) > 0;
                     });
    checkIns_ = keptCheckIns;

    const QDateTime historyCutoff = midnight.addSecs(-kHistoryPeriods * kDaySeconds);
    QList<HistoryEntry> keptHistory;
    for (const HistoryEntry& entry : history_) {
        const auto day = parseDateKey(entry.date);
        if (day && *day >= historyCutoff) {
            keptHistory.append(entry);
        }
    }
    std::stable_sort(keptHistory.begin(), keptHistory.end(),
                     [](const HistoryEntry& a, const HistoryEntry& b) {
                         return QString::compare(a.date, b.date) > 0;
                     });
    history_ = keptHistory;
}

}  // namespace mirelo::core
