#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "core/evolution_check_in.h"
#include "core/routine_progress_record.h"
#include "report/pdf_progress_report.h"

namespace mirelo::core {
class AppState;
struct TaskItem;
}  // namespace mirelo::core

namespace mirelo::report {

// Gathers the progress report from the state as it is at one moment, with every label in the
// state's current language.
class ProgressReportBuilder {
  public:
    static constexpr int kReportedCheckIns = 7;

    explicit ProgressReportBuilder(const core::AppState& state);

    PdfProgressReport buildReport(const QDateTime& now) const;
    // Closed days, then the day of `now` with `visibleTasks` (the routine shown that day).
    QList<core::RoutineProgressRecord> routineProgress(
        const QDateTime& now, const QList<core::TaskItem>& visibleTasks) const;
    // Every readable check-in, oldest first.
    QList<core::EvolutionCheckIn> evolutionCheckIns() const;

    static QString primaryGoalLabelKey(const QString& goal);
    // "mirelo-resumo-YYYY-MM-DD.pdf" for the local day of `now`, in every language.
    static QString reportFileName(const QDateTime& now);

  private:
    QString profileLine() const;

    const core::AppState& state_;
};

}  // namespace mirelo::report
