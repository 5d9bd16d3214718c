/*
 * Turns stored check-ins and closed days into the records that charts and lists show. The
 * functions taking an AppState only fetch its lists and copy lookup, then hand them to the ones
 * that do the conversion from their arguments alone. An entry whose date cannot be read is left
 * out without failing the rest of the list.
 */
#include "core/evolution_records.h"

#include <cmath>

#include "core/app_state.h"
#include "core/check_in_entry.h"
#include "core/copy_text.h"
#include "core/date_keys.h"
#include "core/feelings.h"
#include "core/history_entry.h"
#include "core/task_item.h"

namespace mirelo::core {
namespace {

// 1 for the low end, 3 for the high end, 2 for anything else.
int levelScore(const QString& value, QLatin1String lowValue, QLatin1String highValue) {
    if (value == lowValue) {
        return 1;
    }
    return value == highValue ? 3 : 2;
}

}  // namespace

// The zero test avoids dividing 0 by 0. For example, 1 of 3 gives 33, and 1 of 8 is 12.5 and gives
// 13.
int completionPercent(qsizetype done, qsizetype total) {
    if (total == 0) {
        return 0;
    }
    // Divide first, as the stored figures always have been: 23 of 40 gives 57, not 58.
    return static_cast<int>(
        std::round(static_cast<double>(done) / static_cast<double>(total) * 100.0));
}

std::optional<EvolutionCheckIn> evolutionCheckInFrom(const CheckInEntry& entry,
                                                     const CopyText& lookup) {
    const std::optional<QDateTime> date = parseIsoDateTime(entry.createdAt);
    if (!date) {
        return std::nullopt;
    }
    const QLatin1String low("low");
    const QLatin1String high("high");
    // Each score and its label come from the same stored value, which also serves as the lookup
    // key. Sleep has its own pair of words, so it cannot share `low` and `high`; an unknown word
    // scores 2.
    return EvolutionCheckIn{
        .date = *date,
        .moodLabel = lookup.t(feelingLabelKey(entry.moodId)),
        .energy = levelScore(entry.energy, low, high),
        .stress = levelScore(entry.stress, low, high),
        .sleep = levelScore(entry.sleep, QLatin1String("sleepBad"), QLatin1String("sleepGood")),
        .energyLabel = lookup.t(entry.energy),
        .stressLabel = lookup.t(entry.stress),
        .sleepLabel = lookup.t(entry.sleep),
        .note = entry.note,
    };
}

QList<EvolutionCheckIn> evolutionCheckInsFrom(const QList<CheckInEntry>& entries,
                                              const CopyText& lookup) {
    QList<EvolutionCheckIn> checkIns;
    for (const CheckInEntry& entry : entries) {
        if (std::optional<EvolutionCheckIn> checkIn = evolutionCheckInFrom(entry, lookup)) {
            checkIns.append(*checkIn);
        }
    }
    return checkIns;
}

// Closed days reuse the counts and names saved in their entries, so only today's titles go through
// `lookup` here.
QList<RoutineProgressRecord> routineProgressFrom(const QList<HistoryEntry>& history,
                                                 const QList<TaskItem>& visibleToday,
                                                 const QDateTime& now, const CopyText& lookup) {
    QList<RoutineProgressRecord> records;
    for (const HistoryEntry& entry : history) {
        const std::optional<QDateTime> day = parseDateKey(entry.date);
        if (!day) {
            continue;
        }
        records.append({
            .date = *day,
            .completionPercent = completionPercent(entry.completedTasks, entry.totalTasks),
            .completedTaskNames = entry.completedTaskNames,
            .missedTaskNames = entry.missedTaskNames,
        });
    }
    if (visibleToday.isEmpty()) {
        return records;
    }
    // Local midnight, the same form parseDateKey gives the closed days, so all records compare
    // alike by date.
    RoutineProgressRecord today{.date = now.date().startOfDay()};
    for (const TaskItem& task : visibleToday) {
        (task.completed ? today.completedTaskNames : today.missedTaskNames)
            .append(task.title(lookup));
    }
    // Each visible task went into exactly one of the two lists, so 3 completed names out of 4
    // tasks give 75.
    today.completionPercent =
        completionPercent(today.completedTaskNames.size(), visibleToday.size());
    records.append(today);
    return records;
}

QList<EvolutionCheckIn> evolutionCheckInsOf(const AppState& state) {
    return evolutionCheckInsFrom(state.checkIns(), state.copy());
}

// The same `now` picks the visible tasks and dates their record, so the two cannot fall on
// different days.
QList<RoutineProgressRecord> routineProgressOf(const AppState& state, const QDateTime& now) {
    return routineProgressFrom(state.history(), state.visibleTasksFor(now), now, state.copy());
}

}  // namespace mirelo::core
