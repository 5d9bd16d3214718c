// Closing a past day into the history, and how long history and check-ins are kept.
#include <algorithm>

#include "core/app_state.h"
#include "core/date_keys.h"

namespace mirelo::core {
namespace {

constexpr int kHistoryLimit = 90;
constexpr qint64 kDaySeconds = 24LL * 60 * 60;
// Days kept, today included.
constexpr qint64 kCheckInDays = 365;
constexpr qint64 kHistoryDays = 90;

}  // namespace

// Writes one entry for the day the ticks belong to, then clears them for today. Days in between
// get none: with ticks from Monday and a rollover on Thursday, Monday is recorded, Tuesday and
// Wednesday are not.
void AppState::_rolloverIfNeeded() {
    const QDateTime current = now();
    const QString today = dateKey(current);
    if (lastRoutineDate_ == today) {
        return;
    }
    // An unreadable key falls back to 24 hours ago for choosing the tasks; the entry still carries
    // the key as stored.
    const QDateTime closedDay =
        parseDateKey(lastRoutineDate_).value_or(current.addSecs(-kDaySeconds));
    const QList<TaskItem> dayTasks = visibleTasksFor(closedDay);
    if (!dayTasks.isEmpty()) {
        const HistoryEntry entry = HistoryEntry::fromTasks(lastRoutineDate_, dayTasks);
        QList<HistoryEntry> updated{entry};
        // The new entry goes first and at most 89 older ones follow, so the list holds no more
        // than 90.
        updated.append(history_.mid(0, kHistoryLimit - 1));
        history_ = updated;

        // With an eligible link, 3 of 4 tasks done queues an event and 4 of 4 does not.
        if (clinicSyncEligible() && entry.completedTasks < entry.totalTasks) {
            Json data = Json::object();
            data["routine_date"] = jsonText(lastRoutineDate_);
            data["completed_tasks"] = entry.completedTasks;
            data["total_tasks"] = entry.totalTasks;
            _enqueueEvent(lastRoutineDate_, data, QStringLiteral("missed_routine"));
        }
    }
    // Clears all tasks, also those not scheduled on the closed day, and must come after the entry
    // has counted the ticks.
    QList<TaskItem> cleared;
    for (const TaskItem& task : tasks_) {
        cleared.append(task.copyWith({.completed = false, .completedAt = QString()}));
    }
    tasks_ = cleared;
    lastRoutineDate_ = today;
}

QCoro::Task<> AppState::closeEndedDay() {
    if (lastRoutineDate_ == _todayKey()) {
        co_return;
    }
    // Both steps run before the first wait, so a second call during the save finds the day
    // already closed.
    _rolloverIfNeeded();
    _pruneLocalHistory();
    co_await _save();
    emit changed();
    if (clinicSyncEligible() && !syncQueue_.isEmpty()) {
        _startSyncInBackground();
    }
}

void AppState::_pruneLocalHistory() {
    // Calendar days in local time: a 23- or 25-hour day between counts as one day.
    const QDate today = now().date();

    // Today counts as a day: 1 - 365 goes back 364 days, so a check-in from 364 days ago stays and
    // one from 365 days ago goes.
    const QDate checkInCutoff = today.addDays(1 - kCheckInDays);
    QList<CheckInEntry> keptCheckIns;
    for (const CheckInEntry& entry : checkIns_) {
        // A check-in whose time cannot be parsed is dropped too.
        const auto moment = parseIsoDateTime(entry.createdAt);
        if (moment && moment->toLocalTime().date() >= checkInCutoff) {
            keptCheckIns.append(entry);
        }
    }
    // Newest first by comparing the text, which matches time order as long as the stamps share one
    // format and offset.
    std::stable_sort(keptCheckIns.begin(), keptCheckIns.end(),
                     [](const CheckInEntry& a, const CheckInEntry& b) {
                         return QString::compare(a.createdAt, b.createdAt) > 0;
                     });
    checkIns_ = keptCheckIns;

    const QDate historyCutoff = today.addDays(1 - kHistoryDays);
    QList<HistoryEntry> keptHistory;
    for (const HistoryEntry& entry : history_) {
        const auto day = parseDateKey(entry.date);
        if (day && day->date() >= historyCutoff) {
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
