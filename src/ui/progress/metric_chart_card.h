#pragma once

#include <QList>

#include "core/evolution_check_in.h"
#include "ui/progress/evolution_chart_data.h"
#include "ui/widgets/app_card.h"

class QLabel;

namespace mirelo::ui {

class ChartSlot;
class LineChartView;

// One check-in value over the period: its title, the line chart (or the quiet line while there
// are no check-ins) and the legend of the three-point scale, which stays in both cases.
class MetricChartCard : public AppCard {
    Q_OBJECT

  public:
    static constexpr int kChartHeight = 180;

    explicit MetricChartCard(EvolutionMetric metric, QWidget* parent = nullptr);

    // `checkIns` in ascending date order.
    void showCheckIns(const QList<core::EvolutionCheckIn>& checkIns);

    EvolutionMetric metric() const { return metric_; }
    ChartSlot* slot() const { return slot_; }
    QLabel* legend() const { return legend_; }
    // What the chart shows, or would show (no points while the period holds no check-in).
    const LineChartData& shownData() const { return shown_; }

  private:
    EvolutionMetric metric_;
    ChartSlot* slot_;
    QLabel* legend_;
    LineChartView* chart_ = nullptr;
    LineChartData shown_;
};

}  // namespace mirelo::ui
