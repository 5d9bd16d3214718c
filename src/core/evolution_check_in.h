#pragma once

#include <QDateTime>
#include <QString>

namespace mirelo::core {

// One check-in prepared for charts and lists. Levels run 1 (low or bad) to 3 (high or good);
// stress uses the same numbers, so 3 is the highest stress.
struct EvolutionCheckIn {
    QDateTime date;
    QString moodLabel;
    int energy = 2;
    int stress = 2;
    int sleep = 2;
    QString energyLabel;
    QString stressLabel;
    QString sleepLabel;
    QString note;

    bool operator==(const EvolutionCheckIn&) const = default;
};

}  // namespace mirelo::core
