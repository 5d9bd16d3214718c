#include "ui/progress/chart_plugin/line_chart_widget.h"

#include <QAreaSeries>
#include <QChart>
#include <QCursor>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>

#include "ui/progress/chart_data.h"

namespace mirelo::ui {
namespace {

// The first and the last dot stand this far inside the plot, so neither is cut in half.
constexpr double kEdgeInset = 10;
constexpr double kDotBorder = 1.5;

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
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(area_), static_cast<QAbstractSeries*>(line_),
          static_cast<QAbstractSeries*>(dots_)}) {
        chart()->addSeries(series);
        series->attachAxis(xAxis_);
        series->attachAxis(yAxis());
    }
    area_->setPen(Qt::NoPen);
    dots_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    connect(dots_, &QScatterSeries::hovered, this, &LineChartWidget::showTip);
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
    tips_ = data.pointTips;

    areaEdge_->replace(data.curve);
    line_->replace(data.curve);
    dots_->replace(data.points);
    setFrame(data.frame, data.points.size());
}

double LineChartWidget::xFor(double position, const QRectF& plot) const {
    const double span = xAxis_->max() - xAxis_->min();
    return plot.left() + (position - xAxis_->min()) / span * plot.width();
}

void LineChartWidget::placeData(const QRectF& plot) {
    if (count() <= 1) {
        xAxis_->setRange(-1, 1);
        return;
    }
    const double span = double(count() - 1);
    const double unitsPerPixel = span / qMax(1.0, plot.width() - 2 * kEdgeInset);
    xAxis_->setRange(-kEdgeInset * unitsPerPixel, span + kEdgeInset * unitsPerPixel);
}

void LineChartWidget::showTip(const QPointF& point, bool hovering) {
    const auto index = static_cast<qsizetype>(std::lround(point.x()));
    if (!hovering || index < 0 || index >= tips_.size()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), tips_.at(index), this);
}

}  // namespace mirelo::ui
