/*
 * Turns due reminders into notices and keeps one single-shot timer aimed at the next. A wake takes
 * what is due from the tracker, shows it, notes it on disk and aims again, while a change of the
 * app state only aims. Both read the clock and build a fresh schedule, so none is kept in between.
 * The notifier pointer doubles as the running flag: start sets it, stop clears it.
 */
#include "ui/reminders/reminder_driver.h"

#include <QtDebug>
#include <algorithm>

#include "core/app_state.h"
#include "core/clock.h"
#include "core/date_keys.h"
#include "core/routine_sections.h"
#include "ui/reminders/reminder_notifier.h"

namespace mirelo::ui {
namespace {

constexpr qint64 kMinuteMs = 60LL * 1000;

QString sectionTitle(const QString& category, const core::CopyText& copy) {
    for (const core::RoutineSection& section : core::kRoutineSections) {
        if (category == QLatin1String(section.id)) {
            return copy.t(QString::fromLatin1(section.titleKey));
        }
    }
    // A category without a section leaves the section parameter empty; the notice is still made.
    return {};
}

}  // namespace

ReminderDriver::ReminderDriver(core::AppState& state, const core::Clock& clock, QString dataDir,
                               QObject* parent)
    : QObject(parent), state_(state), clock_(clock), announcedFile_(std::move(dataDir)) {
    // Single shot, because a wake ends by working out a new wait. Precise, because Qt's default
    // coarse timer may be off by about five percent, three seconds in a full minute.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ReminderDriver::wake);
}

void ReminderDriver::start(ReminderNotifier& notifier, int minutesBefore, bool fromNow) {
    // A start while running must drop the old connection first, or each state change would aim
    // twice.
    stop();
    notifier_ = &notifier;
    minutesBefore_ = minutesBefore;
    tracker_ = {};
    tracker_.remember(announcedFile_.load());
    if (fromNow) {
        tracker_.startAt(clock_.nowMicros() / 1000);
    }
    // A tick, an edit, a new or deleted task: aim again at what is due next.
    followsState_ = connect(&state_, &core::AppState::changed, this, &ReminderDriver::aim);
    // Aiming alone looks only past the present moment and would miss what is already due.
    wake();
}

void ReminderDriver::stop() {
    disconnect(followsState_);
    timer_.stop();
    notifier_ = nullptr;
}

void ReminderDriver::setMinutesBefore(int minutesBefore) {
    if (minutesBefore == minutesBefore_) {
        return;
    }
    // While stopped the new lead is only stored, and start replaces it with its own.
    minutesBefore_ = minutesBefore;
    // A longer lead may put reminders just behind now: they are caught up as after a start.
    tracker_.catchUp();
    if (isRunning()) {
        wake();
    }
}

ReminderNotice ReminderDriver::noticeFor(const core::DueReminder& reminder,
                                         const core::AppState& state, qint64 nowMs) {
    const core::CopyText copy = state.copy();
    // What is left until the task, rounded up; a reminder caught up late says no more than it is.
    const qint64 left = reminder.taskMoment.toMSecsSinceEpoch() - nowMs;
    // With 90 000 ms left this gives (90 000 + 59 999) / 60 000 = 2 minutes, and with exactly 60
    // 000 it gives 1. From the task's moment on it is 0, which picks the body for a task without a
    // lead.
    const qint64 minutes = left > 0 ? (left + kMinuteMs - 1) / kMinuteMs : 0;
    const core::TextParams params = {
        {QStringLiteral("section"), sectionTitle(reminder.task.category, copy)},
        {QStringLiteral("time"), reminder.task.time},
        {QStringLiteral("minutes"), minutes},
    };
    return ReminderNotice{
        .taskId = reminder.task.id,
        .title = reminder.task.title(copy),
        .body = copy.t(
            minutes > 0 ? QStringLiteral("reminderBodySoon") : QStringLiteral("reminderBody"),
            params),
        .openLabel = copy.t(QStringLiteral("trayOpen")),
    };
}

core::ReminderSchedule ReminderDriver::scheduleAt(qint64 nowMs) const {
    // The ticks belong to the day the routine was last rolled over to.
    const QString ticksDay = state_.lastRoutineDate().isEmpty()
                                 ? core::dateKey(QDateTime::fromMSecsSinceEpoch(nowMs))
                                 : state_.lastRoutineDate();
    return core::ReminderSchedule(state_.tasks(), ticksDay, minutesBefore_);
}

void ReminderDriver::wake() {
    // Null after stop, and also once the notifier has been destroyed, as a QPointer clears itself.
    if (notifier_ == nullptr) {
        return;
    }
    const qint64 nowMs = clock_.nowMicros() / 1000;
    const core::ReminderSchedule schedule = scheduleAt(nowMs);
    const QList<core::DueReminder> due = tracker_.take(schedule, nowMs);
    for (const core::DueReminder& reminder : due) {
        notifier_->show(noticeFor(reminder, state_, nowMs));
    }
    if (!due.isEmpty()) {
        // A failed save must not leave this method: the timer has already fired and would not be
        // aimed again.
        try {
            announcedFile_.save(tracker_.announced());
        } catch (const std::exception& error) {
            // Only a restart within the next ten minutes could repeat them.
            qWarning("What the reminders announced could not be noted (%s).", error.what());
        }
    }
    aim();
}

void ReminderDriver::aim() {
    if (notifier_ == nullptr) {
        return;
    }
    const qint64 nowMs = clock_.nowMicros() / 1000;
    const core::ReminderSchedule schedule = scheduleAt(nowMs);
    qint64 wait = kLongestWaitMs;
    if (const std::optional<qint64> next = schedule.nextDueAfter(nowMs)) {
        // A reminder 25 000 ms ahead waits 25 000; one an hour ahead is cut from 3 600 000 to 60
        // 000, and the wake then aims again. The bounds also keep the value within int for the
        // cast below.
        wait = std::clamp<qint64>(*next - nowMs, 0, kLongestWaitMs);
    }
    timer_.start(static_cast<int>(wait));
}

}  // namespace mirelo::ui
