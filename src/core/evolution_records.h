#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

#include "core/evolution_check_in.h"
#include "core/routine_progress_record.h"

namespace mirelo::core {

class AppState;
class CopyText;
struct CheckInEntry;
struct HistoryEntry;
struct TaskItem;

// done / total as a whole percentage, halves away from zero; 0 when there is nothing to do.
int completionPercent(qsizetype done, qsizetype total);

// The check-in on the three-point scale with its labels in the lookup's language; none when its
// timestamp does not parse.
std::optional<EvolutionCheckIn> evolutionCheckInFrom(const CheckInEntry& entry,
                                                     const CopyText& lookup);
// Every readable check-in, in list order.
QList<EvolutionCheckIn> evolutionCheckInsFrom(const QList<CheckInEntry>& entries,
                                              const CopyText& lookup);

// One record per closed day with a readable date, then one for the day of `now` when
// `visibleToday` (the routine shown that day, in its order) has tasks.
QList<RoutineProgressRecord> routineProgressFrom(const QList<HistoryEntry>& history,
                                                 const QList<TaskItem>& visibleToday,
                                                 const QDateTime& now, const CopyText& lookup);

// The same two lists taken from the state, in its current language.
QList<EvolutionCheckIn> evolutionCheckInsOf(const AppState& state);
QList<RoutineProgressRecord> routineProgressOf(const AppState& state, const QDateTime& now);

}  // namespace mirelo::core
