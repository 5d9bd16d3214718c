#pragma once

#include <QString>

namespace mirelo::core {

// An hour and a minute as the time pickers work with them; not checked for range.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;

    bool operator==(const TimeOfDay&) const = default;
};

// Reads "HH:MM" loosely: an hour that is no integer gives 9, a missing or unreadable minute 0.
TimeOfDay parseTimeOfDay(const QString& text);
// "HH:MM", each part with a leading zero below 10.
QString formatTimeOfDayValue(int hour, int minute);

}  // namespace mirelo::core
