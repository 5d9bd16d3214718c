/*
 * Each take covers the time since the last one and filters it through the announced keys, so
 * overlapping windows do not repeat a reminder.
 */
#include "core/reminder_tracker.h"

namespace mirelo::core {
namespace {

constexpr qint64 kKeptAnnouncementsMs = 2LL * 24 * 60 * 60 * 1000;

}  // namespace

void ReminderTracker::startAt(qint64 nowMs) {
    handledUntil_ = nowMs;
}

QList<DueReminder> ReminderTracker::take(const ReminderSchedule& schedule, qint64 nowMs) {
    // A clock set back: what lies ahead again comes at its time, unless already announced.
    if (handledUntil_ && *handledUntil_ > nowMs) {
        handledUntil_ = nowMs;
        return {};
    }
    // The later start wins: after a 60-minute sleep only the last 10 minutes count, after a
    // 3-minute wait just those 3.
    const qint64 from =
        std::max(handledUntil_.value_or(nowMs - kLateAllowanceMs), nowMs - kLateAllowanceMs);
    handledUntil_ = nowMs;
    announced_.removeIf([nowMs](const QHash<QString, qint64>::iterator& entry) {
        return entry.value() < nowMs - kKeptAnnouncementsMs;
    });
    QList<DueReminder> due = schedule.dueBetween(from, nowMs);
    due.removeIf([this](const DueReminder& reminder) {
        if (announced_.contains(reminder.key)) {
            return true;
        }
        // Marked while filtering, so a key occurring twice in one batch passes once.
        announced_.insert(reminder.key, reminder.dueMs);
        return false;
    });
    return due;
}

}  // namespace mirelo::core
