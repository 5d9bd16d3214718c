#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

// What a chart shows, worked out by the app and drawn by the chart plug-in. Plain values only:
// the plug-in links nothing of the app.
namespace mirelo::ui {

// A text beside an axis, at a value of that axis.
struct ChartLabel {
    double at = 0;
    QString text;

    bool operator==(const ChartLabel&) const = default;
};

// The frame around the data: the value axis on the left, the labels below, the grid and the
// animation. Sizes in logical pixels.
struct ChartFrame {
    double yMax = 1;
    double gridStep = 1;
    QList<ChartLabel> leftLabels;
    QList<ChartLabel> bottomLabels;
    int leftReserved = 0;
    int bottomReserved = 0;
    int bottomLabelGap = 8;
    QFont leftFont;
    QFont bottomFont;
    QColor labelColor;
    QColor gridColor;
    int animationMs = 150;
};

// One line over positions 0, 1, 2, ...: `points` are the data, `curve` the path the line and
// the area under it follow (the points themselves when the line is straight).
struct LineChartData {
    ChartFrame frame;
    QList<QPointF> points;
    QList<QPointF> curve;
    bool curved = false;
    QColor color;
    double lineWidth = 3;
    double dotDiameter = 8;
    double areaOpacity = 0.1;
    // What hovering each point tells.
    QStringList pointTips;
};

// One bar per position, rising from 0 to its value.
struct BarChartData {
    ChartFrame frame;
    QList<double> values;
    QColor color;
    int barWidth = 12;
    int cornerRadius = 4;
    QStringList barTips;
};

}  // namespace mirelo::ui
