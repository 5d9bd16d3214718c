#include "ui/progress/chart_plugin/bar_chart_widget.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QToolTip>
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
    connect(bars_, &QBarSet::hovered, this, &BarChartWidget::showTip);
}

void BarChartWidget::setData(const BarChartData& data) {
    bars_->setColor(data.color);
    barWidth_ = data.barWidth;
    tips_ = data.barTips;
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

void BarChartWidget::showTip(bool hovering, int index) {
    if (!hovering || index < 0 || index >= tips_.size()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), tips_.at(index), this);
}

}  // namespace mirelo::ui
