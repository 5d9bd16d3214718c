#pragma once

#include <chrono>
#include <functional>

namespace mirelo::core {

// How long an upload that failed waits before it is tried again by itself: one minute, doubling
// with each failed retry up to an hour, each spread by up to a tenth either way so that many
// computers cut off together do not come back in step.
class UploadBackoff {
  public:
    static constexpr std::chrono::milliseconds kFirst{std::chrono::minutes(1)};
    static constexpr std::chrono::milliseconds kLongest{std::chrono::hours(1)};
    static constexpr double kSpread = 0.1;

    // `unitRandom` gives a number in [0, 1); none: the system's generator.
    explicit UploadBackoff(std::function<double()> unitRandom = {});

    // The next wait, and the one after it doubled.
    std::chrono::milliseconds next();
    void reset() { nominal_ = kFirst; }
    std::chrono::milliseconds nominal() const { return nominal_; }

  private:
    std::function<double()> unitRandom_;
    std::chrono::milliseconds nominal_ = kFirst;
};

}  // namespace mirelo::core
