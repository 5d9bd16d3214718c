#pragma once

#include "ui/progress/chart_factory.h"
#include "ui/progress/chart_plugin/chart_canvas.h"

class QAreaSeries;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace mirelo::ui {

// One line with a dot on every point and its area faintly filled. The line and the area follow
// the same sampled path, so the fill meets a curved line exactly.
class LineChartWidget : public ChartCanvas, public LineChartView {
    Q_OBJECT

  public:
    explicit LineChartWidget(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    void setData(const LineChartData& data) override;

  protected:
    double xFor(double position, const QRectF& plot) const override;
    void placeData(const QRectF& plot) override;
    qsizetype itemAt(const QPointF& pos, const QRectF& plot) const override;

  private:
    QValueAxis* xAxis_;
    QLineSeries* areaEdge_;
    QAreaSeries* area_;
    QLineSeries* line_;
    QScatterSeries* dots_;
    QList<QPointF> points_;
};

}  // namespace mirelo::ui
