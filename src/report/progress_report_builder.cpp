/*
 * Turns the application state into the plain data that the PDF report prints. buildReport takes
 * the tasks visible at the given moment and the check-ins sorted by date, and feeds both to the
 * weekly summary. It then copies tasks and check-ins into the report, with texts looked up in the
 * state's current copy. The same moment and the same task list serve every step, so the table, the
 * percentage and the summary describe one situation.
 */
#include "report/progress_report_builder.h"

#include <algorithm>
#include <array>

#include "core/app_state.h"
#include "core/date_keys.h"
#include "core/evolution_records.h"
#include "core/evolution_summary_service.h"
#include "core/profile_choices.h"
#include "core/routine_sections.h"

namespace mirelo::report {
namespace {

// A category that matches no known section falls back to the afternoon key, so a task always gets
// a section label.
QString sectionLabelKey(const QString& category) {
    const auto section = std::find_if(
        core::kRoutineSections.cbegin(), core::kRoutineSections.cend(),
        [&](const core::RoutineSection& s) { return category == QLatin1String(s.id); });
    return QString::fromLatin1(section == core::kRoutineSections.cend() ? "sectionAfternoon"
                                                                        : section->titleKey);
}

}  // namespace

ProgressReportBuilder::ProgressReportBuilder(const core::AppState& state) : state_(state) {}

PdfProgressReport ProgressReportBuilder::buildReport(const QDateTime& now) const {
    const core::CopyText lookup = state_.copy();
    const QList<core::TaskItem> tasks = state_.visibleTasksFor(now);
    const QList<core::EvolutionCheckIn> checkIns = evolutionCheckIns();
    const core::WeeklyEvolutionSummary summary =
        core::EvolutionSummaryService().generateWeeklySummary(checkIns, routineProgress(now, tasks),
                                                              now);

    // The lists and the percentage are not named here; they keep their defaults until the loops
    // below fill them.
    PdfProgressReport report{
        .generatedAt = now,
        .userName = state_.personalDetails().fullName,
        .profileLine = profileLine(),
        .summaryText = summary.summaryText,
        .suggestedFocus = summary.suggestedFocus,
    };
    qsizetype done = 0;
    for (const core::TaskItem& task : tasks) {
        report.routineItems.append({
            .time = task.time,
            .title = task.title(lookup),
            .sectionLabel = lookup.t(sectionLabelKey(task.category)),
            .completed = task.completed,
        });
        done += task.completed ? 1 : 0;
    }
    // Uses the very tasks just listed, so the percentage agrees with the rows in the table.
    report.completionPercent = core::completionPercent(done, tasks.size());
    // `checkIns` runs from oldest to newest, so walking it backwards gives the newest-first order
    // the report promises. The walk stops after kReportedCheckIns entries, or sooner if there are
    // fewer.
    for (auto it = checkIns.crbegin();
         it != checkIns.crend() && report.checkIns.size() < kReportedCheckIns; ++it) {
        report.checkIns.append({
            .date = it->date,
            .moodLabel = it->moodLabel,
            .energyLabel = it->energyLabel,
            .stressLabel = it->stressLabel,
            .sleepLabel = it->sleepLabel,
            .note = it->note,
        });
    }
    return report;
}

QList<core::RoutineProgressRecord> ProgressReportBuilder::routineProgress(
    const QDateTime& now, const QList<core::TaskItem>& visibleTasks) const {
    return core::routineProgressFrom(state_.history(), visibleTasks, now, state_.copy());
}

// Sorted oldest first, the order in which the summary service receives them and on which
// buildReport relies to pick the latest. The sort is stable: check-ins with equal dates keep their
// order from the state, and so appear reversed in the report.
QList<core::EvolutionCheckIn> ProgressReportBuilder::evolutionCheckIns() const {
    QList<core::EvolutionCheckIn> checkIns = core::evolutionCheckInsOf(state_);
    std::stable_sort(checkIns.begin(), checkIns.end(),
                     [](const core::EvolutionCheckIn& a, const core::EvolutionCheckIn& b) {
                         return a.date < b.date;
                     });
    return checkIns;
}

QString ProgressReportBuilder::primaryGoalLabelKey(const QString& goal) {
    return core::primaryGoalTextKey(goal);
}

// The name depends only on the date key, so two exports with the same key get the same file name.
QString ProgressReportBuilder::reportFileName(const QDateTime& now) {
    return QStringLiteral("mirelo-resumo-") + core::dateKey(now) + QStringLiteral(".pdf");
}

// Headings and values both go through the copy lookup, giving one line of the form "heading: value
// · heading: value".
QString ProgressReportBuilder::profileLine() const {
    const core::CopyText lookup = state_.copy();
    const core::PersonalDetails& details = state_.personalDetails();
    return lookup.t(QStringLiteral("ageRange")) + QStringLiteral(": ") +
           lookup.t(core::ageRangeTextKey(details.ageRange)) + QStringLiteral(u" · ") +
           lookup.t(QStringLiteral("primaryGoal")) + QStringLiteral(": ") +
           lookup.t(primaryGoalLabelKey(details.primaryGoal));
}

}  // namespace mirelo::report
