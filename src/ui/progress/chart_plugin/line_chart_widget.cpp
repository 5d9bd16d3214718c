/*
 * Shows one data set as three series on shared axes: a filled area, a line along the same curve
 * and a dot on each point. setData fills the series and hands the frame to ChartCanvas last.
 * placeData sets the x range for the current plot, and xFor and itemAt turn positions into pixels
 * from that range.
 */
#include "ui/progress/chart_plugin/line_chart_widget.h"

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include "ui/progress/chart_data.h"

namespace mirelo::ui {
namespace {

// The first and the last dot stand this far inside the plot, so neither is cut in half.
constexpr double kEdgeInset = 10;
constexpr double kDotBorder = 1.5;
// How near the pointer must come to a point to tell its value.
constexpr double kPointReach = 8;

}  // namespace

LineChartWidget::LineChartWidget(QWidget* parent)
    : ChartCanvas(parent),
      xAxis_(new QValueAxis()),
      areaEdge_(new QLineSeries()),
      area_(new QAreaSeries(areaEdge_)),
      line_(new QLineSeries()),
      dots_(new QScatterSeries()) {
    xAxis_->setLabelsVisible(false);
    xAxis_->setLineVisible(false);
    xAxis_->setGridLineVisible(false);
    chart()->addAxis(xAxis_, Qt::AlignBottom);
    // Series are drawn in the order they are added, so the dots lie over the line and the line
    // over the fill. Each must be in the chart before an axis can be attached.
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(area_), static_cast<QAbstractSeries*>(line_),
          static_cast<QAbstractSeries*>(dots_)}) {
        chart()->addSeries(series);
        series->attachAxis(xAxis_);
        series->attachAxis(yAxis());
    }
    area_->setPen(Qt::NoPen);
    dots_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
}

void LineChartWidget::setData(const LineChartData& data) {
    QColor fill = data.color;
    fill.setAlphaF(static_cast<float>(data.areaOpacity));
    area_->setBrush(fill);
    QPen pen(data.color, data.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    line_->setPen(pen);
    dots_->setColor(data.color);
    dots_->setBorderColor(Qt::white);
    dots_->setPen(QPen(Qt::white, kDotBorder));
    dots_->setMarkerSize(data.dotDiameter);
    setTips(data.pointTips);
    points_ = data.points;

    areaEdge_->replace(data.curve);
    line_->replace(data.curve);
    dots_->replace(data.points);
    // The count is that of the points, not of the curve's samples, because placeData spans
    // positions 0 to count - 1.
    setFrame(data.frame, data.points.size());
}

double LineChartWidget::xFor(double position, const QRectF& plot) const {
    const double span = xAxis_->max() - xAxis_->min();
    return plot.left() + (position - xAxis_->min()) / span * plot.width();
}

void LineChartWidget::placeData(const QRectF& plot) {
    // A single point has no span to divide by; in -1 to 1 its position 0 falls in the middle of
    // the plot.
    if (count() <= 1) {
        xAxis_->setRange(-1, 1);
        return;
    }
    const double span = double(count() - 1);
    // With 5 points on a plot 420 wide, 4 units share 400 pixels, 0.01 each; the range becomes
    // -0.1 to 4.1 and position 0 lands 10 pixels in. The lower bound of 1 keeps the divisor
    // positive on a very narrow plot.
    const double unitsPerPixel = span / qMax(1.0, plot.width() - 2 * kEdgeInset);
    xAxis_->setRange(-kEdgeInset * unitsPerPixel, span + kEdgeInset * unitsPerPixel);
}

qsizetype LineChartWidget::itemAt(const QPointF& pos, const QRectF& plot) const {
    for (qsizetype i = 0; i < points_.size(); ++i) {
        const QPointF at(xFor(points_.at(i).x(), plot), yFor(points_.at(i).y(), plot));
        if (qAbs(at.x() - pos.x()) <= kPointReach && qAbs(at.y() - pos.y()) <= kPointReach) {
            return i;
        }
    }
    return -1;
}

}  // namespace mirelo::ui
