#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "core/retry_alarm.h"

namespace mirelo::test {

// A retry alarm that never rings by itself: the test reads what was asked and rings it.
class FakeRetryAlarm final : public core::RetryAlarm {
  public:
    void start(std::chrono::milliseconds delay, std::function<void()> wake) override {
        delays.push_back(delay);
        wake_ = std::move(wake);
        active = true;
    }
    void stop() override { active = false; }

    // What the timer would do when its time comes.
    void ring() {
        ASSERT_TRUE(active);
        active = false;
        wake_();
    }

    bool active = false;
    std::vector<std::chrono::milliseconds> delays;

  private:
    std::function<void()> wake_;
};

}  // namespace mirelo::test
