#pragma once

#include <QHash>
#include <QList>
#include <optional>

#include "core/reminder_schedule.h"

namespace mirelo::core {

// What has been announced across wakes: each reminder once, and none late after a start, a
// sleep or a clock jump, except those due within the last ten minutes.
class ReminderTracker {
  public:
    static constexpr qint64 kLateAllowanceMs = 10LL * 60 * 1000;

    // The reminders to announce at `nowMs`, each marked as announced.
    QList<DueReminder> take(const ReminderSchedule& schedule, qint64 nowMs);
    // From now on only: what fell due before `nowMs` is never announced.
    void startAt(qint64 nowMs);
    // The next take looks back the last ten minutes again; nothing is announced twice.
    void catchUp() { handledUntil_.reset(); }

    // What was announced (key -> due instant), to be remembered across starts.
    const QHash<QString, qint64>& announced() const { return announced_; }
    void remember(const QHash<QString, qint64>& announced) { announced_.insert(announced); }

  private:
    std::optional<qint64> handledUntil_;
    // Key -> due instant, kept for two days so that a clock set back repeats nothing.
    QHash<QString, qint64> announced_;
};

}  // namespace mirelo::core
