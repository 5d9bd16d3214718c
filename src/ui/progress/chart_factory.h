#pragma once

#include <QtPlugin>

class QWidget;

namespace mirelo::ui {

struct BarChartData;
struct LineChartData;

// A chart on screen; the widget belongs to its Qt parent. New data animates from the old.
class LineChartView {
  public:
    virtual ~LineChartView() = default;
    virtual QWidget* widget() = 0;
    virtual void setData(const LineChartData& data) = 0;
};

class BarChartView {
  public:
    virtual ~BarChartView() = default;
    virtual QWidget* widget() = 0;
    virtual void setData(const BarChartData& data) = 0;
};

// What the chart plug-in offers. The plug-in carries the chart library, so the app loads that
// library only when a chart is first shown.
class ChartFactory {
  public:
    virtual ~ChartFactory() = default;
    virtual LineChartView* createLineChart(QWidget* parent) = 0;
    virtual BarChartView* createBarChart(QWidget* parent) = 0;
};

}  // namespace mirelo::ui

#define MIRELO_CHART_FACTORY_IID "org.orvane.mirelo.ChartFactory/1.0"
Q_DECLARE_INTERFACE(mirelo::ui::ChartFactory, MIRELO_CHART_FACTORY_IID)
