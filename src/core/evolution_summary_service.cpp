/*
 * Filters check-ins and routine records by period and condenses the last seven days into averages,
 * top tasks, one piece of advice and a Portuguese text. The weekly summary runs both filters
 * against one shared midnight, then feeds the averages to the advice table and the text builder.
 * Missing data travels as an empty optional, so a week without entries is not mistaken for a low
 * one. Results depend on the arguments alone, plus the system clock when no moment is given.
 */
#include "core/evolution_summary_service.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <numeric>

namespace mirelo::core {
namespace {

constexpr qint64 kSecondsPerDay = 24LL * 60 * 60;
constexpr int kTopTaskCount = 3;

// Filled by position in _suggestedFocus. All four fields have the same type, so a changed order
// would still compile and mix up the figures.
struct WeekAverages {
    std::optional<double> sleep;
    std::optional<double> stress;
    std::optional<double> energy;
    std::optional<double> completion;
};

// An absent average is not below anything, so missing data never triggers advice.
bool below(std::optional<double> value, double limit) {
    return value && *value < limit;
}

// The first row whose condition holds gives the advice for the next week.
struct FocusRow {
    bool (*applies)(const WeekAverages&);
    const char16_t* sentence;
};

// Row order is priority: sleep at 1.8 with stress at 3.0 gives the sleep advice. Stress is tested
// upwards because 3 is its worst level; levels 3 and 2 average 2.5 and already match. The last row
// accepts everything and must stay last, since the search relies on finding a match.
constexpr std::array<FocusRow, 5> kFocusRows{{
    {[](const WeekAverages& week) { return below(week.sleep, 2.0); },
     u"Simplificar a rotina da manhã e proteger a preparação para dormir."},
    {[](const WeekAverages& week) { return week.stress && *week.stress >= 2.5; },
     u"Reduzir exigências nos períodos mais intensos e manter uma pausa curta ao fim da tarde."},
    {[](const WeekAverages& week) { return below(week.energy, 2.0); },
     u"Distribuir as tarefas essenciais e reservar tempo de recuperação."},
    {[](const WeekAverages& week) { return below(week.completion, 60.0); },
     u"Reduzir o número de passos da rotina e escolher prioridades mais realistas."},
    {[](const WeekAverages&) { return true; },
     u"Manter a estrutura atual e consolidar os hábitos que funcionaram melhor."},
}};

// Works on any item with a `date` field and leaves the input untouched. Oldest comes first, and
// items with equal dates keep their input order.
template <typename Item, typename Keep>
QList<Item> inRangeSorted(const QList<Item>& items, Keep keep) {
    QList<Item> kept;
    std::copy_if(items.cbegin(), items.cend(), std::back_inserter(kept), keep);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Item& a, const Item& b) { return a.date < b.date; });
    return kept;
}

// `field` is a pointer to an int member, so one function can pull out energy, sleep, stress or
// completion.
template <typename Item, typename Field>
QList<int> valuesOf(const QList<Item>& items, Field field) {
    QList<int> values;
    for (const Item& item : items) {
        values.append(item.*field);
    }
    return values;
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QList<RoutineProgressRecord> EvolutionSummaryService::filterProgress(
    const QList<RoutineProgressRecord>& records, EvolutionRange range,
    const std::optional<QDateTime>& now) const {
    // Reduced to midnight once, so every record is measured against the same day.
    const QDateTime today = _dateOnly(now.value_or(QDateTime::currentDateTime()));
    return inRangeSorted(records, [&](const RoutineProgressRecord& record) {
        return _isInRange(record.date, range, today);
    });
}

QList<EvolutionCheckIn> EvolutionSummaryService::filterCheckIns(
    const QList<EvolutionCheckIn>& checkIns, EvolutionRange range,
    const std::optional<QDateTime>& now) const {
    const QDateTime today = _dateOnly(now.value_or(QDateTime::currentDateTime()));
    return inRangeSorted(checkIns, [&](const EvolutionCheckIn& checkIn) {
        return _isInRange(checkIn.date, range, today);
    });
}

WeeklyEvolutionSummary EvolutionSummaryService::generateWeeklySummary(
    const QList<EvolutionCheckIn>& checkIns, const QList<RoutineProgressRecord>& progress,
    const std::optional<QDateTime>& now) const {
    // The filters below receive this midnight instead of `now`. Reducing it again changes nothing,
    // and neither filter reads the clock itself, so both lists cover the same seven days even if
    // midnight passes meanwhile.
    const QDateTime today = _dateOnly(now.value_or(QDateTime::currentDateTime()));
    const QList<EvolutionCheckIn> weekCheckIns =
        filterCheckIns(checkIns, EvolutionRange::last7Days, today);
    const QList<RoutineProgressRecord> weekProgress =
        filterProgress(progress, EvolutionRange::last7Days, today);

    QList<QDateTime> highStressDates;
    QStringList completedNames;
    QStringList missedNames;
    for (const EvolutionCheckIn& checkIn : weekCheckIns) {
        // On the three-point scale, only level 3 passes.
        if (checkIn.stress > 2) {
            highStressDates.append(checkIn.date);
        }
    }
    for (const RoutineProgressRecord& record : weekProgress) {
        completedNames += record.completedTaskNames;
        missedNames += record.missedTaskNames;
    }

    const std::optional<double> averageEnergy =
        _average(valuesOf(weekCheckIns, &EvolutionCheckIn::energy));
    const std::optional<double> averageSleep =
        _average(valuesOf(weekCheckIns, &EvolutionCheckIn::sleep));
    const std::optional<double> averageStress =
        _average(valuesOf(weekCheckIns, &EvolutionCheckIn::stress));
    // A mean of daily percentages, not of all tasks pooled: a day with 1 of 1 done and a day with
    // 0 of 9 average 50, not 10.
    const std::optional<double> averageCompletion =
        _average(valuesOf(weekProgress, &RoutineProgressRecord::completionPercent));

    // Four arguments of one type: sleep and stress come before energy here, unlike the order in
    // which they are computed above.
    const QString focus =
        _suggestedFocus(averageSleep, averageStress, averageEnergy, averageCompletion);
    return {
        .summaryText =
            _summaryText(averageEnergy, averageSleep, weekCheckIns, focus, highStressDates),
        .averageEnergy = averageEnergy,
        .averageSleep = averageSleep,
        .mostCompletedTasks = _topTasks(completedNames),
        .leastCompletedTasks = _topTasks(missedNames),
        .suggestedFocus = focus,
    };
}

QDateTime EvolutionSummaryService::_dateOnly(const QDateTime& moment) {
    return moment.date().startOfDay();
}

// Compares whole days, so the time of a check-in does not matter.
bool EvolutionSummaryService::_isInRange(const QDateTime& date, EvolutionRange range,
                                         const QDateTime& today) {
    const QDateTime day = _dateOnly(date);
    // The month test has no upper bound at today: a later day of the same month also counts.
    if (range == EvolutionRange::currentMonth) {
        return day.date().year() == today.date().year() &&
               day.date().month() == today.date().month();
    }
    // A fixed span of seconds, not calendar days, as the figures always used.
    const qint64 spanDays = range == EvolutionRange::last7Days ? 6 : 29;
    const QDateTime start = today.addSecs(-spanDays * kSecondsPerDay);
    return day >= start && day <= today;
}

// An empty list gives none rather than 0, which would read as a very low level. Levels 1, 2 and 2
// give about 1.67.
std::optional<double> EvolutionSummaryService::_average(const QList<int>& values) {
    if (values.isEmpty()) {
        return std::nullopt;
    }
    const double sum = std::accumulate(values.cbegin(), values.cend(), 0.0);
    return sum / static_cast<double>(values.size());
}

// Names are counted after trimming, and blank ones are skipped. Case still matters when counting,
// so "Yoga" and "yoga" are two tasks.
QStringList EvolutionSummaryService::_topTasks(const QStringList& names) {
    QStringList distinct;
    QHash<QString, int> counts;
    for (const QString& name : names) {
        const QString trimmed = name.trimmed();
        if (trimmed.isEmpty()) {
            continue;
        }
        // The lookup inserts a missing name with count 0 and yields the count before the
        // increment, so each name enters `distinct` once, at its first appearance.
        if (counts[trimmed]++ == 0) {
            distinct.append(trimmed);
        }
    }
    // Higher counts go first and ties go alphabetically, ignoring case. With b three times, A and
    // c twice and d once, the result is b, A, c.
    std::stable_sort(distinct.begin(), distinct.end(), [&](const QString& a, const QString& b) {
        const int countA = counts.value(a);
        const int countB = counts.value(b);
        if (countA != countB) {
            return countA > countB;
        }
        return a.toLower() < b.toLower();
    });
    // With fewer than three names, all of them are returned.
    return distinct.mid(0, kTopTaskCount);
}

QString EvolutionSummaryService::_suggestedFocus(std::optional<double> averageSleep,
                                                 std::optional<double> averageStress,
                                                 std::optional<double> averageEnergy,
                                                 std::optional<double> averageCompletion) {
    const WeekAverages week{averageSleep, averageStress, averageEnergy, averageCompletion};
    const auto row =
        std::find_if(kFocusRows.cbegin(), kFocusRows.cend(),
                     [&](const FocusRow& candidate) { return candidate.applies(week); });
    // Dereferenced without an end test, which holds only while the table's last row matches
    // everything.
    return QString::fromUtf16(row->sentence);
}

QString EvolutionSummaryService::_summaryText(std::optional<double> averageEnergy,
                                              std::optional<double> averageSleep,
                                              const QList<EvolutionCheckIn>& weekCheckIns,
                                              const QString& suggestedFocus,
                                              const QList<QDateTime>& highStressDates) {
    // Without check-ins the text is this notice alone. The advice is left out of it but still
    // returned in `suggestedFocus`, where it can rest on completion.
    if (weekCheckIns.isEmpty()) {
        return QStringLiteral(
            u"Ainda não existem check-ins suficientes para gerar um resumo semanal. Registe como "
            u"se sente ao longo da semana para identificar padrões.");
    }
    // Built in order: a stress sentence, an optional remark on sleep and energy, then the advice.
    // The later pieces start with a space to separate the sentences.
    QString text;
    if (highStressDates.isEmpty()) {
        text = QStringLiteral(u"O stress não atingiu o nível mais alto nos check-ins registados.");
    } else {
        QStringList dates;
        for (const QDateTime& date : highStressDates) {
            dates.append(_formatDate(date));
        }
        text = QStringLiteral(u"Os dias com maior stress foram ") +
               dates.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    // Both averages must be under 2; sleep at 1.5 with energy at exactly 2.0 adds nothing.
    if (below(averageSleep, 2.0) && below(averageEnergy, 2.0)) {
        text += QStringLiteral(
            u" O sono e a energia estiveram ambos mais baixos, o que pode ter tornado a rotina "
            u"mais "
            u"exigente.");
    }
    return text + QStringLiteral(u" Para a próxima semana: ") + suggestedFocus;
}

// Day before month, without the year: 5 March becomes 05/03.
QString EvolutionSummaryService::_formatDate(const QDateTime& date) {
    return twoDigits(date.date().day()) + QLatin1Char('/') + twoDigits(date.date().month());
}

}  // namespace mirelo::core
