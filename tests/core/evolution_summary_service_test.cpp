/*
 * Checks the weekly summary built from check-ins and routine progress: which days count, how the
 * averages choose one piece of advice, and how the text and the task lists are put together. The
 * helpers make records with middling scores, so that a test names only the values it is about. The
 * service is handed the current time as an argument, which lets the tests fix "today" instead of
 * reading the clock.
 */
#include <gtest/gtest.h>

#include "core/evolution_summary_service.h"

namespace mirelo::core {
namespace {

// The expected sentences are written out in full, so a changed word in the service fails here.
const QString kNoCheckInsText = QStringLiteral(
    u"Ainda não existem check-ins suficientes para gerar um resumo semanal. Registe como se sente "
    u"ao longo da semana para identificar padrões.");
// The focus texts from here on stand in the order in which their conditions are tried; the last
// one applies when none of them holds.
const QString kFocusSleep =
    QStringLiteral(u"Simplificar a rotina da manhã e proteger a preparação para dormir.");
const QString kFocusStress = QStringLiteral(
    u"Reduzir exigências nos períodos mais intensos e manter uma pausa curta ao fim da tarde.");
const QString kFocusEnergy =
    QStringLiteral(u"Distribuir as tarefas essenciais e reservar tempo de recuperação.");
const QString kFocusCompletion =
    QStringLiteral(u"Reduzir o número de passos da rotina e escolher prioridades mais realistas.");
const QString kFocusKeep =
    QStringLiteral(u"Manter a estrutura atual e consolidar os hábitos que funcionaram melhor.");

// The week that ends on this day starts on 30 May 2025.
const QDateTime kNow(QDate(2025, 6, 5), QTime(18, 30));

// An average of 2 is neither low sleep or energy nor high stress, so the defaults lead to no
// advice of their own.
EvolutionCheckIn checkInAt(const QDateTime& date, int energy = 2, int stress = 2, int sleep = 2) {
    return {.date = date, .energy = energy, .stress = stress, .sleep = sleep};
}

EvolutionCheckIn checkInOn(QDate day, int energy = 2, int stress = 2, int sleep = 2) {
    return checkInAt(QDateTime(day, QTime(9, 0)), energy, stress, sleep);
}

// The percentage is taken as given and need not agree with the two lists of names.
RoutineProgressRecord progressOn(QDate day, int percent, QStringList done = {},
                                 QStringList missed = {}) {
    return {.date = day.startOfDay(),
            .completionPercent = percent,
            .completedTaskNames = std::move(done),
            .missedTaskNames = std::move(missed)};
}

TEST(EvolutionSummary, WithNothingRecordedSaysSoAndKeepsTheStructure) {
    const WeeklyEvolutionSummary summary =
        EvolutionSummaryService().generateWeeklySummary({}, {}, kNow);
    EXPECT_EQ(summary.summaryText, kNoCheckInsText);
    EXPECT_FALSE(summary.averageEnergy);
    EXPECT_FALSE(summary.averageSleep);
    EXPECT_TRUE(summary.mostCompletedTasks.isEmpty());
    EXPECT_TRUE(summary.leastCompletedTasks.isEmpty());
    // Having no progress records is not read as 0 percent done, which would have asked for fewer
    // steps.
    EXPECT_EQ(summary.suggestedFocus, kFocusKeep);
}

TEST(EvolutionSummary, ProgressWithoutCheckInsStillAdvisesOnCompletion) {
    // The two days inside the week average 55, below the 60 that is enough. With the third record
    // the mean would be 70 and the advice would change.
    const QList<RoutineProgressRecord> progress{progressOn(QDate(2025, 6, 4), 50),
                                                progressOn(QDate(2025, 6, 5), 60),
                                                // Outside the week: does not lift the mean.
                                                progressOn(QDate(2025, 5, 20), 100)};
    // Seven days before today and so just outside. Had it counted, its sleep score of 1 would have
    // decided the focus.
    const QList<EvolutionCheckIn> oldCheckIn{checkInOn(QDate(2025, 5, 29), 1, 3, 1)};
    const WeeklyEvolutionSummary summary =
        EvolutionSummaryService().generateWeeklySummary(oldCheckIn, progress, kNow);
    EXPECT_EQ(summary.summaryText, kNoCheckInsText);
    EXPECT_EQ(summary.suggestedFocus, kFocusCompletion);
}

struct RangeCase {
    QDate day;
    EvolutionRange range;
    bool inside;
};

TEST(EvolutionSummary, RangesEndWithTodayAndCountCalendarDays) {
    const QDate today(2025, 6, 5);
    // Seven days means today and the six before it: 30 May is in, 29 May is out. The month range
    // goes by month and year alone, so later days of June count while June of the year before does
    // not.
    const std::vector<RangeCase> cases{
        {today, EvolutionRange::last7Days, true},
        {today.addDays(-6), EvolutionRange::last7Days, true},
        {today.addDays(-7), EvolutionRange::last7Days, false},
        {today.addDays(1), EvolutionRange::last7Days, false},
        {today.addDays(-29), EvolutionRange::last30Days, true},
        {today.addDays(-30), EvolutionRange::last30Days, false},
        {today.addDays(1), EvolutionRange::last30Days, false},
        {today.addDays(1), EvolutionRange::currentMonth, true},
        {QDate(2025, 6, 30), EvolutionRange::currentMonth, true},
        {QDate(2025, 5, 31), EvolutionRange::currentMonth, false},
        {QDate(2024, 6, 5), EvolutionRange::currentMonth, false},
    };
    const EvolutionSummaryService service;
    for (const RangeCase& c : cases) {
        // Late in the day, so only the calendar day counts, not the time.
        const QList<EvolutionCheckIn> kept = service.filterCheckIns(
            {checkInAt(QDateTime(c.day, QTime(23, 59)))}, c.range, QDateTime(today, QTime(0, 5)));
        const QList<RoutineProgressRecord> progress =
            service.filterProgress({progressOn(c.day, 10)}, c.range, kNow);
        EXPECT_EQ(kept.size() == 1, c.inside) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(progress.size() == 1, c.inside) << c.day.toString(Qt::ISODate).toStdString();
    }
}

TEST(EvolutionSummary, WeekStartIsAFixedSpanAcrossTheAutumnClockChange) {
    // Clocks went back on 26 October 2025: six 24-hour days before the 28th end at 01:00 on the
    // 22nd, so the 22nd itself falls out.
    const QDateTime now(QDate(2025, 10, 28), QTime(10, 0));
    // The check-in of the 22nd is at 09:00, after the 01:00 start, and still falls out, so it is
    // the midnight of its day that is compared. The result needs a local time zone that makes this
    // clock change; elsewhere both would be kept.
    const QList<EvolutionCheckIn> kept = EvolutionSummaryService().filterCheckIns(
        {checkInOn(QDate(2025, 10, 22)), checkInOn(QDate(2025, 10, 23))}, EvolutionRange::last7Days,
        now);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().date.date(), QDate(2025, 10, 23));
}

TEST(EvolutionSummary, FiltersSortByFullTimestampWithoutTouchingTheInput) {
    // Two entries share 5 June with the later one first, so a sort by day alone could leave them
    // the wrong way round.
    const QList<EvolutionCheckIn> input{checkInAt(QDateTime(QDate(2025, 6, 5), QTime(9, 0))),
                                        checkInAt(QDateTime(QDate(2025, 6, 3), QTime(20, 0))),
                                        checkInAt(QDateTime(QDate(2025, 6, 5), QTime(7, 0)))};
    const QList<EvolutionCheckIn> copy = input;
    const QList<EvolutionCheckIn> sorted =
        EvolutionSummaryService().filterCheckIns(input, EvolutionRange::last7Days, kNow);
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_EQ(sorted[0].date, input[1].date);
    EXPECT_EQ(sorted[1].date, input[2].date);
    EXPECT_EQ(sorted[2].date, input[0].date);
    EXPECT_EQ(input, copy);
}

// The three score lists must have the same length: entry i of each goes into one check-in, and the
// loop runs over the length of sleep.
struct FocusCase {
    const char* name;
    QList<int> sleep;
    QList<int> stress;
    QList<int> energy;
    int completion;
    QString focus;
};

TEST(EvolutionSummary, FocusTakesTheFirstMatchingRow) {
    // Averages decide, and the edges differ: sleep {1, 3} gives 2.0, which is not yet low, while
    // stress {2, 3} gives 2.5, which is already high. The "low energy" case has a completion of 10
    // as well, so it also shows energy going before completion.
    const std::vector<FocusCase> cases{
        {"sleep exactly 2.0 is not low", {1, 3}, {2, 2}, {2, 2}, 80, kFocusKeep},
        {"low sleep", {1, 2}, {2, 2}, {2, 2}, 80, kFocusSleep},
        {"stress exactly 2.5 is high", {2, 2}, {2, 3}, {2, 2}, 80, kFocusStress},
        {"low sleep wins over high stress", {1, 1}, {3, 3}, {2, 2}, 80, kFocusSleep},
        {"high stress wins over low energy", {2, 2}, {3, 3}, {1, 1}, 80, kFocusStress},
        {"low energy", {2, 2}, {2, 2}, {1, 2}, 10, kFocusEnergy},
        {"completion below 60", {2, 2}, {2, 2}, {2, 2}, 59, kFocusCompletion},
        {"completion exactly 60 is enough", {2, 2}, {2, 2}, {2, 2}, 60, kFocusKeep},
    };
    for (const FocusCase& c : cases) {
        QList<EvolutionCheckIn> checkIns;
        for (qsizetype i = 0; i < c.sleep.size(); ++i) {
            checkIns.append(
                checkInOn(QDate(2025, 6, 1 + int(i)), c.energy[i], c.stress[i], c.sleep[i]));
        }
        const WeeklyEvolutionSummary summary = EvolutionSummaryService().generateWeeklySummary(
            checkIns, {progressOn(QDate(2025, 6, 5), c.completion)}, kNow);
        EXPECT_EQ(summary.suggestedFocus, c.focus) << c.name;
    }
}

TEST(EvolutionSummary, TextNamesHighStressDaysInOrderAndLowSleepWithLowEnergy) {
    // Given out of order, while the text lists the days by date. 3 June is not named because its
    // stress is 2 and only the top score counts.
    const QList<EvolutionCheckIn> checkIns{
        checkInOn(QDate(2025, 6, 4), 1, 3, 1), checkInOn(QDate(2025, 6, 1), 1, 3, 1),
        checkInOn(QDate(2025, 6, 3), 2, 2, 2), checkInOn(QDate(2025, 6, 2), 1, 3, 1)};
    const WeeklyEvolutionSummary summary =
        EvolutionSummaryService().generateWeeklySummary(checkIns, {}, kNow);
    EXPECT_EQ(summary.summaryText,
              QStringLiteral(u"Os dias com maior stress foram 01/06, 02/06, 04/06. O sono e a "
                             u"energia estiveram ambos mais baixos, o que pode ter tornado a "
                             u"rotina mais exigente. Para a próxima semana: ") +
                  kFocusSleep);
    // Three scores of 1 and one of 2 make 5 / 4 = 1.25, for energy and sleep alike.
    EXPECT_DOUBLE_EQ(*summary.averageEnergy, 1.25);
    EXPECT_DOUBLE_EQ(*summary.averageSleep, 1.25);
}

TEST(EvolutionSummary, TextWithoutHighStressHasNoSleepSentenceWhenOnlySleepIsLow) {
    const WeeklyEvolutionSummary summary = EvolutionSummaryService().generateWeeklySummary(
        {checkInOn(QDate(2025, 6, 5), 3, 1, 1)}, {}, kNow);
    EXPECT_EQ(summary.summaryText,
              QStringLiteral(u"O stress não atingiu o nível mais alto nos check-ins registados. "
                             u"Para a próxima semana: ") +
                  kFocusSleep);
}

TEST(EvolutionSummary, TopTasksCountTrimmedNamesCaseSensitively) {
    // After trimming, "Yoga" is done three times, "art" and "Brush" twice, and "yoga" counts
    // apart. The record of 1 May is outside the week; with it, "walk" would come to four and lead
    // the list.
    const QList<RoutineProgressRecord> progress{
        progressOn(QDate(2025, 6, 3), 50, {"Yoga", "art", "walk", "  "}, {"Read", "read "}),
        progressOn(QDate(2025, 6, 4), 50, {"Yoga ", "Brush", "art"}, {"read"}),
        progressOn(QDate(2025, 6, 5), 50, {" Yoga", "Brush", "yoga"}, {"Sleep"}),
        progressOn(QDate(2025, 5, 1), 50, {"walk", "walk", "walk"}, {}),
    };
    const WeeklyEvolutionSummary summary =
        EvolutionSummaryService().generateWeeklySummary({}, progress, kNow);
    // The tie at two puts "art" before "Brush", which plain character order would not do, as
    // capitals come first there.
    EXPECT_EQ(summary.mostCompletedTasks, (QStringList{"Yoga", "art", "Brush"}));
    // Ordered by how often a task was missed: "read" twice, the other two once each.
    EXPECT_EQ(summary.leastCompletedTasks, (QStringList{"read", "Read", "Sleep"}));
}

}  // namespace
}  // namespace mirelo::core
