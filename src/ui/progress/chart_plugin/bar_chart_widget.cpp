#include "ui/progress/chart_plugin/bar_chart_widget.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>

#include "ui/progress/chart_data.h"

namespace mirelo::ui {

BarChartWidget::BarChartWidget(QWidget* parent)
    : ChartCanvas(parent),
      xAxis_(new QBarCategoryAxis()),
      series_(new QBarSeries()),
      bars_(new QBarSet(QString())) {
    xAxis_->setLabelsVisible(false);
    xAxis_->setLineVisible(false);
    xAxis_->setGridLineVisible(false);
    chart()->addAxis(xAxis_, Qt::AlignBottom);
    series_->append(bars_);
    chart()->addSeries(series_);
    series_->attachAxis(xAxis_);
    series_->attachAxis(yAxis());
    bars_->setPen(Qt::NoPen);
}

void BarChartWidget::setData(const BarChartData& data) {
    bars_->setColor(data.color);
    barWidth_ = data.barWidth;
    setTips(data.barTips);
    values_ = data.values;
    if (bars_->count() == data.values.size()) {
        // Same days: the bars move to their new heights.
        for (qsizetype i = 0; i < data.values.size(); ++i) {
            bars_->replace(i, data.values.at(i));
        }
    } else {
        QStringList categories;
        for (qsizetype i = 0; i < data.values.size(); ++i) {
            // Never shown; a category needs a name of its own.
            categories.append(QString::number(i));
        }
        bars_->remove(0, bars_->count());
        xAxis_->setCategories(categories);
        bars_->append(data.values);
    }
    setFrame(data.frame, data.values.size());
}

double BarChartWidget::xFor(double position, const QRectF& plot) const {
    return plot.left() + (position + 0.5) * plot.width() / double(qMax<qsizetype>(1, count()));
}

void BarChartWidget::placeData(const QRectF& plot) {
    // The library sets a bar's width as a share of its category's.
    const double category = plot.width() / double(qMax<qsizetype>(1, count()));
    series_->setBarWidth(qMin(1.0, barWidth_ / category));
}

qsizetype BarChartWidget::itemAt(const QPointF& pos, const QRectF& plot) const {
    if (values_.isEmpty() || pos.y() > plot.bottom()) {
        return -1;
    }
    // Anywhere in a day's column, so that a bar of 0 can be pointed at too.
    const double column = plot.width() / double(values_.size());
    const auto index = static_cast<qsizetype>((pos.x() - plot.left()) / column);
    return pos.x() >= plot.left() && index < values_.size() ? index : -1;
}

}  // namespace mirelo::ui
