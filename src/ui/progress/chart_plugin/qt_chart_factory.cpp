/*
 * Makes the line and bar chart widgets behind the factory's interface; each call creates a new
 * widget under the given parent.
 */
#include "ui/progress/chart_plugin/qt_chart_factory.h"

#include "ui/progress/chart_plugin/bar_chart_widget.h"
#include "ui/progress/chart_plugin/line_chart_widget.h"

namespace mirelo::ui {

LineChartView* QtChartFactory::createLineChart(QWidget* parent) {
    return new LineChartWidget(parent);
}

BarChartView* QtChartFactory::createBarChart(QWidget* parent) {
    return new BarChartWidget(parent);
}

}  // namespace mirelo::ui
