/*
 * Narrows check-ins and routine progress to a range and condenses them into one weekly summary.
 * The public methods take their lists by const reference and return new values, so a caller's data
 * stays as it was. Passing a fixed `now` pins the moment the ranges are measured from. The private
 * helpers are static and exchange averages as optionals, which keeps "no average" apart from an
 * average of zero.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

#include "core/evolution_check_in.h"
#include "core/evolution_range.h"
#include "core/routine_progress_record.h"
#include "core/weekly_evolution_summary.h"

namespace mirelo::core {

// Filters progress data by a range and writes the weekly summary. Stateless; a missing `now`
// means the current local time. The sentences are fixed Portuguese in every language.
class EvolutionSummaryService {
  public:
    QList<RoutineProgressRecord> filterProgress(
        const QList<RoutineProgressRecord>& records, EvolutionRange range,
        const std::optional<QDateTime>& now = std::nullopt) const;
    QList<EvolutionCheckIn> filterCheckIns(
        const QList<EvolutionCheckIn>& checkIns, EvolutionRange range,
        const std::optional<QDateTime>& now = std::nullopt) const;
    WeeklyEvolutionSummary generateWeeklySummary(
        const QList<EvolutionCheckIn>& checkIns, const QList<RoutineProgressRecord>& progress,
        const std::optional<QDateTime>& now = std::nullopt) const;

  private:
    static QDateTime _dateOnly(const QDateTime& moment);
    // Takes `today` as an argument rather than reading the clock, so a whole list can be tested
    // against one and the same day.
    static bool _isInRange(const QDateTime& date, EvolutionRange range, const QDateTime& today);
    static std::optional<double> _average(const QList<int>& values);
    static QStringList _topTasks(const QStringList& names);
    // Each average can be absent independently of the others, so any mix of present and missing
    // values is a valid call.
    static QString _suggestedFocus(std::optional<double> averageSleep,
                                   std::optional<double> averageStress,
                                   std::optional<double> averageEnergy,
                                   std::optional<double> averageCompletion);
    static QString _summaryText(std::optional<double> averageEnergy,
                                std::optional<double> averageSleep,
                                const QList<EvolutionCheckIn>& weekCheckIns,
                                const QString& suggestedFocus,
                                const QList<QDateTime>& highStressDates);
    static QString _formatDate(const QDateTime& date);
};

}  // namespace mirelo::core
