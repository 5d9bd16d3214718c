#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/task_item.h"

namespace mirelo::core {

// One task's reminder on one day.
struct DueReminder {
    TaskItem task;
    // When the task is, by local wall time.
    QDateTime taskMoment;
    // When the reminder is due: the task's moment less the lead, in ms since the epoch.
    qint64 dueMs = 0;
    // The same task, day and time give the same key: a reminder is shown once per key.
    QString key;
};

// Which reminders fall due when, from the routine as it stands. Pure: no clock, no timer.
class ReminderSchedule {
  public:
    // `ticksDay` is the date key the tasks' ticks belong to; a ticked task is silent on that
    // day only. `minutesBefore` is the lead.
    ReminderSchedule(QList<TaskItem> tasks, QString ticksDay, int minutesBefore);

    // The reminders due after `fromMs` up to and including `toMs`, earliest first.
    QList<DueReminder> dueBetween(qint64 fromMs, qint64 toMs) const;
    // The first due instant after `afterMs` within the next two days; none when none.
    std::optional<qint64> nextDueAfter(qint64 afterMs) const;

    // The local moment of the HH:MM `time` on `day`. A time the clock skipped gives the first
    // moment after the gap; a time that happens twice gives one of them, always the same.
    static QDateTime taskMomentOn(QDate day, const QString& time);

  private:
    QList<DueReminder> dueOnDays(QDate first, QDate last) const;

    QList<TaskItem> tasks_;
    QString ticksDay_;
    int minutesBefore_;
};

}  // namespace mirelo::core
