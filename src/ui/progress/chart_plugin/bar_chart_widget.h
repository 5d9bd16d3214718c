#pragma once

#include "ui/progress/chart_factory.h"
#include "ui/progress/chart_plugin/chart_canvas.h"

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;

namespace mirelo::ui {

// One bar per position, each as wide in pixels as the data asks, whatever the plot's width.
class BarChartWidget : public ChartCanvas, public BarChartView {
    Q_OBJECT

  public:
    explicit BarChartWidget(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    void setData(const BarChartData& data) override;

  protected:
    double xFor(double position, const QRectF& plot) const override;
    void placeData(const QRectF& plot) override;
    qsizetype itemAt(const QPointF& pos, const QRectF& plot) const override;

  private:
    QBarCategoryAxis* xAxis_;
    QBarSeries* series_;
    QBarSet* bars_;
    int barWidth_ = 12;
    QList<double> values_;
};

}  // namespace mirelo::ui
