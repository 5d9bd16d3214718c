#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>

#include "core/evolution_check_in.h"
#include "core/routine_progress_record.h"
#include "ui/progress/chart_data.h"

namespace mirelo::ui {

// The three check-in values a line chart follows.
enum class EvolutionMetric { energy, stress, sleep };

struct MetricLook {
    EvolutionMetric metric;
    const char* title;
    // The prefix of the value in the history and in a point's tip.
    const char* valuePrefix;
    QRgb color;
};

// Energy, stress and sleep, in the order the screen shows them.
const QList<MetricLook>& metricLooks();
const MetricLook& metricLook(EvolutionMetric metric);

int metricValue(const core::EvolutionCheckIn& checkIn, EvolutionMetric metric);
QString metricLabel(const core::EvolutionCheckIn& checkIn, EvolutionMetric metric);

// The positions that carry a date below the chart: every one below 13 items, else every fourth,
// and always the first and the last.
QList<int> bottomLabelPositions(qsizetype count);

// The axes of the line charts (0 to 3.4, a label at each whole unit and at the top) and of the
// completion chart (0 to 100 by 25), with the dates of `dates` below.
ChartFrame axisTitles(const QList<QDateTime>& dates);
ChartFrame progressAxisTitles(const QList<QDateTime>& dates);

// `checkIns` in ascending date order.
LineChartData metricChartData(const QList<core::EvolutionCheckIn>& checkIns,
                              EvolutionMetric metric);
// `records` in ascending date order.
BarChartData completionChartData(const QList<core::RoutineProgressRecord>& records);

}  // namespace mirelo::ui
