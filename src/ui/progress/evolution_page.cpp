/*
 * Lays out the progress screen and feeds its cards from one stored set of records. setRecords
 * replaces the records and the reference time, while choosing a range changes only range_; both
 * end in refresh, which filters again and updates the cards. The stored lists stay unfiltered, so
 * a wider range can be shown without new records.
 */
#include "ui/progress/evolution_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "ui/progress/check_in_history_card.h"
#include "ui/progress/completion_chart_card.h"
#include "ui/progress/metric_chart_card.h"
#include "ui/progress/range_filter_bar.h"
#include "ui/progress/weekly_summary_card.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

EvolutionPage::EvolutionPage(core::AppState& state, const AppAssets& assets, QWidget* parent)
    : AppPage(state, parent),
      rangeBar_(new RangeFilterBar(assets)),
      summary_(new WeeklySummaryCard(assets)),
      completion_(new CompletionChartCard()),
      history_(new CheckInHistoryCard()) {
    setObjectName(QStringLiteral("evolutionPage"));

    auto* intro = new QWidget();
    auto* introLayout = new QVBoxLayout(intro);
    introLayout->setContentsMargins(0, 0, 0, 0);
    introLayout->setSpacing(metrics::spaceMd);
    auto* heading = new TextLabel(QStringLiteral("Acompanhar padrões e progresso"));
    heading->setObjectName(QStringLiteral("evolutionHeading"));
    setStyleRole(*heading, "pageHeading");
    heading->setWordWrap(true);
    introLayout->addWidget(heading);
    auto* text = new TextLabel(QStringLiteral(
        "Consulte a evolução da rotina e dos check-ins. Os dados apresentados permanecem "
        "guardados localmente."));
    setStyleRole(*text, "body");
    text->setWordWrap(true);
    introLayout->addWidget(text);
    addPart(intro);

    addPart(rangeBar_);
    addPart(summary_);
    // One card for each row of metricLooks, in its order, named after the metric's enum value;
    // refresh reaches them through metricCards_.
    for (const MetricLook& look : metricLooks()) {
        auto* card = new MetricChartCard(look.metric);
        card->setObjectName(QStringLiteral("metricChartCard%1").arg(static_cast<int>(look.metric)));
        metricCards_.append(card);
        addPart(card);
    }
    addPart(completion_);
    addPart(history_);

    // With the page as context, the connection ends when the page is destroyed, so the lambda
    // cannot run on a dead object.
    connect(rangeBar_, &RangeFilterBar::rangeChosen, this, [this](core::EvolutionRange range) {
        range_ = range;
        refresh();
    });
}

void EvolutionPage::setRecords(const QList<core::EvolutionCheckIn>& checkIns,
                               const QList<core::RoutineProgressRecord>& progress,
                               const QDateTime& now) {
    // All three are stored before refresh, which reads them together. Keeping now_ means that a
    // later change of range is measured from the same moment as the records, not from the clock.
    checkIns_ = checkIns;
    progress_ = progress;
    now_ = now;
    refresh();
}

void EvolutionPage::refresh() {
    // Filtered once and shared, so the metric cards and the history show the same check-ins.
    const QList<core::EvolutionCheckIn> periodCheckIns =
        service_.filterCheckIns(checkIns_, range_, now_);
    // The summary gets the full lists rather than the chosen period, so choosing another range
    // does not change what it is computed from.
    summary_->showSummary(service_.generateWeeklySummary(checkIns_, progress_, now_));
    // std::as_const keeps the loop from detaching, and so perhaps copying, the implicitly shared
    // list.
    for (MetricChartCard* card : std::as_const(metricCards_)) {
        card->showCheckIns(periodCheckIns);
    }
    completion_->showProgress(service_.filterProgress(progress_, range_, now_));
    history_->showCheckIns(periodCheckIns);
}

}  // namespace mirelo::ui
