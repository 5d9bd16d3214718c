/*
 * Holds one callback and one timer; starting again replaces both.
 */
#include "core/retry_alarm.h"

#include <QTimer>

namespace mirelo::core {

TimerRetryAlarm::TimerRetryAlarm() : timer_(new QTimer) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::VeryCoarseTimer);
    // The timer is also the connection's context, so deleting it drops this lambda and its
    // captured pointer.
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
        if (wake_) {
            wake_();
        }
    });
}

TimerRetryAlarm::~TimerRetryAlarm() {
    delete timer_;
}

void TimerRetryAlarm::start(std::chrono::milliseconds delay, std::function<void()> wake) {
    wake_ = std::move(wake);
    timer_->start(delay);
}

void TimerRetryAlarm::stop() {
    timer_->stop();
}

}  // namespace mirelo::core
