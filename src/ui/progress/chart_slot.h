#pragma once

#include <QWidget>

#include "ui/progress/chart_data.h"
#include "ui/progress/chart_factory.h"
#include "ui/progress/chart_plugin_loader.h"

class QLabel;
class QStackedLayout;

namespace mirelo::ui {

// What a screen reader says of a chart: every value with its day, in order.
inline QString chartDescription(const LineChartData& data) {
    return data.pointTips.join(QStringLiteral("; "));
}
inline QString chartDescription(const BarChartData& data) {
    return data.barTips.join(QStringLiteral("; "));
}

// Where a card shows its chart: a quiet line, centred in a lower area, while the period holds
// nothing to draw; the chart, at its own height, otherwise.
class ChartSlot : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kEmptyHeight = 120;

    ChartSlot(int chartHeight, QWidget* parent = nullptr);

    void showEmpty();
    // Shows `chart` (taken into the slot the first time) in place of the empty line.
    void showChart(QWidget* chart);
    // When the chart plug-in could not be loaded.
    void showUnavailable();

    // Draws `data` on `chart`, which `create` makes the first time there is data; the quiet
    // line while `hasData` is false. False when the chart plug-in cannot be loaded.
    template <typename View, typename Data>
    bool draw(View*& chart, View* (ChartFactory::*create)(QWidget*), const Data& data, bool hasData,
              const QString& name) {
        if (!hasData) {
            showEmpty();
            return true;
        }
        if (chart == nullptr) {
            ChartFactory* factory = chartFactory();
            if (factory == nullptr) {
                showUnavailable();
                return false;
            }
            chart = (factory->*create)(this);
            chart->widget()->setAccessibleName(name);
        }
        chart->setData(data);
        chart->widget()->setAccessibleDescription(chartDescription(data));
        showChart(chart->widget());
        return true;
    }

    QLabel* emptyText() const { return empty_; }
    QWidget* chart() const { return chart_; }
    bool showsChart() const;

  private:
    int chartHeight_;
    QStackedLayout* stack_;
    QLabel* empty_;
    QWidget* chart_ = nullptr;
};

}  // namespace mirelo::ui
