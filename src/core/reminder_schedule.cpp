#include "core/reminder_schedule.h"

#include <QTimeZone>
#include <algorithm>

#include "core/date_keys.h"

namespace mirelo::core {
namespace {

constexpr qint64 kMinuteMs = 60LL * 1000;
// Long enough for any gap the clocks make, short enough to stay cheap.
constexpr int kLongestGapMinutes = 24 * 60;

QDateTime localAt(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

// The wall-clock reading of a moment, for comparing readings across a clock change.
QDateTime wallReading(const QDateTime& local) {
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

}  // namespace

ReminderSchedule::ReminderSchedule(QList<TaskItem> tasks, QString ticksDay, int minutesBefore)
    : tasks_(std::move(tasks)), ticksDay_(std::move(ticksDay)), minutesBefore_(minutesBefore) {}

QDateTime ReminderSchedule::taskMomentOn(QDate day, const QString& time) {
    const QDateTime wall = QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(taskMinuteOfDay(time) * 60);
    QDateTime moment(wall.date(), wall.time());
    if (moment.isValid()) {
        return moment;
    }
    // Inside a gap: read the wall time with the offset before the gap, which lands after it,
    // then walk back to the first minute whose reading is past the wanted one.
    const int offsetBefore = QDateTime(wall.date().addDays(-1), wall.time()).offsetFromUtc();
    qint64 ms = QDateTime(wall.date(), wall.time(), QTimeZone(offsetBefore)).toMSecsSinceEpoch();
    for (int step = 0; step < kLongestGapMinutes; ++step) {
        if (wallReading(localAt(ms - kMinuteMs)) < wall) {
            break;
        }
        ms -= kMinuteMs;
    }
    return localAt(ms);
}

QList<DueReminder> ReminderSchedule::dueOnDays(QDate first, QDate last) const {
    QList<DueReminder> due;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const QString key = dateKey(day);
        const QDateTime noon(day, QTime(12, 0));
        for (const TaskItem& task : tasks_) {
            if (!task.isScheduledFor(noon) || (task.completed && key == ticksDay_)) {
                continue;
            }
            const QDateTime moment = taskMomentOn(day, task.time);
            due.append(DueReminder{
                .task = task,
                .taskMoment = moment,
                .dueMs = moment.toMSecsSinceEpoch() - qint64(minutesBefore_) * kMinuteMs,
                .key = task.id + QLatin1Char('|') + key + QLatin1Char('|') + task.time,
            });
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const DueReminder& a, const DueReminder& b) { return a.dueMs < b.dueMs; });
    return due;
}

QList<DueReminder> ReminderSchedule::dueBetween(qint64 fromMs, qint64 toMs) const {
    if (toMs <= fromMs) {
        return {};
    }
    // A reminder before midnight may be for a task of the next day.
    QList<DueReminder> due = dueOnDays(localAt(fromMs).date(), localAt(toMs).date().addDays(1));
    due.removeIf([&](const DueReminder& r) { return r.dueMs <= fromMs || r.dueMs > toMs; });
    return due;
}

std::optional<qint64> ReminderSchedule::nextDueAfter(qint64 afterMs) const {
    const QDate today = localAt(afterMs).date();
    for (const DueReminder& reminder : dueOnDays(today, today.addDays(2))) {
        if (reminder.dueMs > afterMs) {
            return reminder.dueMs;
        }
    }
    return std::nullopt;
}

}  // namespace mirelo::core
