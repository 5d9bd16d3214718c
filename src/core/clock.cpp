/*
 * Reads the system clock in whole microseconds and turns a clock's reading into a date and time.
 */
#include "core/clock.h"

#include <chrono>

#include "core/date_keys.h"

namespace mirelo::core {

QDateTime Clock::now() const {
    return momentFromMicros(nowMicros());
}

qint64 SystemClock::nowMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace mirelo::core
