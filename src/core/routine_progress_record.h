#pragma once

#include <QDateTime>
#include <QStringList>

namespace mirelo::core {

// The routine completion of one day; `date` is local midnight.
struct RoutineProgressRecord {
    QDateTime date;
    int completionPercent = 0;
    QStringList completedTaskNames;
    QStringList missedTaskNames;

    bool operator==(const RoutineProgressRecord&) const = default;
};

}  // namespace mirelo::core
