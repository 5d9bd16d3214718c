#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mirelo::core {

// What the last seven days add up to, with a suggested focus for the next week.
struct WeeklyEvolutionSummary {
    QString summaryText;
    std::optional<double> averageEnergy;
    std::optional<double> averageSleep;
    QStringList mostCompletedTasks;
    QStringList leastCompletedTasks;
    QString suggestedFocus;

    bool operator==(const WeeklyEvolutionSummary&) const = default;
};

}  // namespace mirelo::core
