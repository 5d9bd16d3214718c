/*
 * Hands out growing retry waits with a random spread.
 */
#include "core/upload_backoff.h"

#include <QRandomGenerator>
#include <algorithm>

namespace mirelo::core {

UploadBackoff::UploadBackoff(std::function<double()> unitRandom)
    : unitRandom_(unitRandom ? std::move(unitRandom)
                             : [] { return QRandomGenerator::global()->generateDouble(); }) {}

std::chrono::milliseconds UploadBackoff::next() {
    // A draw of 0 gives 0.9 and 0.5 gives 1.0, so the first wait is 54 to just under 66 seconds.
    const double factor = 1.0 + kSpread * (2.0 * unitRandom_() - 1.0);
    const auto wait = std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(
        static_cast<double>(nominal_.count()) * factor));
    // Doubles the unspread value, so spreads do not add up; 32 minutes is followed by 60, not 64.
    nominal_ = std::min(nominal_ * 2, kLongest);
    return wait;
}

}  // namespace mirelo::core
