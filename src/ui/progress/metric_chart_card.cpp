/*
 * Builds a card with title, chart slot and legend for one metric, then redraws the slot whenever
 * new check-ins arrive. The metric is fixed at construction and selects both the title and the
 * values taken from each list.
 */
#include "ui/progress/metric_chart_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/progress/chart_slot.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

MetricChartCard::MetricChartCard(EvolutionMetric metric, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      metric_(metric),
      slot_(new ChartSlot(kChartHeight)),
      legend_(new TextLabel(QStringLiteral("1 = baixo/mau · 2 = médio/razoável · 3 = alto/bom"))) {
    const MetricLook& look = metricLook(metric);
    auto* title = new TextLabel(QString::fromUtf8(look.title));
    title->setObjectName(QStringLiteral("chartTitle"));
    setStyleRole(*title, "cardTitle");
    title->setWordWrap(true);
    // The chart area carries the title as its name for screen readers.
    slot_->setAccessibleName(title->text());
    legend_->setObjectName(QStringLiteral("chartLegend"));
    setStyleRole(*legend_, "chartLegend");
    legend_->setWordWrap(true);
    body()->addWidget(title);
    body()->addWidget(slot_);
    body()->addWidget(legend_);
}

void MetricChartCard::showCheckIns(const QList<core::EvolutionCheckIn>& checkIns) {
    // Stored before drawing, because the slot draws from shown_ and shownData() returns the same
    // data.
    shown_ = metricChartData(checkIns, metric_);
    slot_->draw(chart_, &ChartFactory::createLineChart, shown_, !checkIns.isEmpty(),
                QString::fromUtf8(metricLook(metric_).title));
}

}  // namespace mirelo::ui
