#pragma once

#include <QDateTime>
#include <QList>

#include "core/evolution_check_in.h"
#include "core/evolution_range.h"
#include "core/evolution_summary_service.h"
#include "core/routine_progress_record.h"
#include "ui/widgets/app_page.h"

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class CheckInHistoryCard;
class CompletionChartCard;
class MetricChartCard;
class RangeFilterBar;
class WeeklySummaryCard;

// How the routine and the check-ins developed over the chosen period: the weekly summary, a line
// chart for each check-in value, the daily completion and the check-ins themselves. The period
// starts at the last seven days each time the page opens; it is never saved.
class EvolutionPage : public AppPage {
    Q_OBJECT

  public:
    EvolutionPage(core::AppState& state, const AppAssets& assets, QWidget* parent = nullptr);

    // Everything the page draws from, with the moment the periods end at.
    void setRecords(const QList<core::EvolutionCheckIn>& checkIns,
                    const QList<core::RoutineProgressRecord>& progress, const QDateTime& now);

    core::EvolutionRange range() const { return range_; }
    RangeFilterBar* rangeBar() const { return rangeBar_; }
    WeeklySummaryCard* summaryCard() const { return summary_; }
    const QList<MetricChartCard*>& metricCards() const { return metricCards_; }
    CompletionChartCard* completionCard() const { return completion_; }
    CheckInHistoryCard* historyCard() const { return history_; }

  private:
    void refresh();

    core::EvolutionSummaryService service_;
    core::EvolutionRange range_ = core::EvolutionRange::last7Days;
    QList<core::EvolutionCheckIn> checkIns_;
    QList<core::RoutineProgressRecord> progress_;
    QDateTime now_;

    RangeFilterBar* rangeBar_;
    WeeklySummaryCard* summary_;
    QList<MetricChartCard*> metricCards_;
    CompletionChartCard* completion_;
    CheckInHistoryCard* history_;
};

}  // namespace mirelo::ui
