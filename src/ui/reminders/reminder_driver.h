#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "core/announced_reminders_file.h"
#include "core/reminder_tracker.h"

namespace mirelo::core {
class AppState;
class Clock;
}  // namespace mirelo::core

namespace mirelo::ui {

class ReminderNotifier;
struct ReminderNotice;

// Announces the routine's reminders through a notifier while it runs. One timer, aimed at the
// next due reminder; it never waits longer than kLongestWaitMs, so that a sleep or a clock
// change is noticed within that time by reading the wall clock again.
class ReminderDriver : public QObject {
    Q_OBJECT

  public:
    static constexpr int kLongestWaitMs = 60 * 1000;

    // What was announced is remembered in `dataDir`, when given, across starts.
    ReminderDriver(core::AppState& state, const core::Clock& clock, QString dataDir = {},
                   QObject* parent = nullptr);

    // `fromNow`: what fell due before this moment stays silent (the person just turned
    // reminders on); otherwise the last ten minutes are caught up, as at a start.
    void start(ReminderNotifier& notifier, int minutesBefore, bool fromNow);
    void stop();
    void setMinutesBefore(int minutesBefore);

    bool isRunning() const { return notifier_ != nullptr; }
    // How long the timer waits now; -1 when stopped.
    int plannedWaitMs() const { return timer_.isActive() ? timer_.interval() : -1; }
    // What the timer does when it fires; also for tests with a clock of their own.
    void wake();

    // The notice of one reminder shown at `nowMs`, in the state's language.
    static ReminderNotice noticeFor(const core::DueReminder& reminder, const core::AppState& state,
                                    qint64 nowMs);

  private:
    void aim();
    core::ReminderSchedule scheduleAt(qint64 nowMs) const;

    core::AppState& state_;
    const core::Clock& clock_;
    QPointer<ReminderNotifier> notifier_;
    core::ReminderTracker tracker_;
    core::AnnouncedRemindersFile announcedFile_;
    int minutesBefore_ = 0;
    QTimer timer_;
    QMetaObject::Connection followsState_;
};

}  // namespace mirelo::ui
