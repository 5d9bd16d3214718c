#pragma once

#include <QObject>

#include "ui/progress/chart_factory.h"

namespace mirelo::ui {

// The plug-in's root object: makes the charts with Qt Charts.
class QtChartFactory : public QObject, public ChartFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MIRELO_CHART_FACTORY_IID)
    Q_INTERFACES(mirelo::ui::ChartFactory)

  public:
    LineChartView* createLineChart(QWidget* parent) override;
    BarChartView* createBarChart(QWidget* parent) override;
};

}  // namespace mirelo::ui
