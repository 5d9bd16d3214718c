#pragma once

#include <QObject>
#include <chrono>
#include <functional>

class QTimer;

namespace mirelo::core {

// One pending wake-up at a time: starting it again replaces the one before. Tests hand in a
// fake that they fire themselves.
class RetryAlarm {
  public:
    virtual ~RetryAlarm() = default;
    virtual void start(std::chrono::milliseconds delay, std::function<void()> wake) = 0;
    virtual void stop() = 0;
};

// The real one: a single-shot timer, so nothing runs while it waits.
class TimerRetryAlarm final : public RetryAlarm {
  public:
    TimerRetryAlarm();
    ~TimerRetryAlarm() override;

    void start(std::chrono::milliseconds delay, std::function<void()> wake) override;
    void stop() override;

  private:
    QTimer* timer_;
    std::function<void()> wake_;
};

}  // namespace mirelo::core
