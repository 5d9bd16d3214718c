/*
 * Turns check-ins and completion records into plain data for the charts: values, a tip for each,
 * colours and an axis frame. An item's index in its list is its horizontal position, so items
 * stand evenly spaced however many days lie between them. Each builder collects the dates in the
 * same loop as the values, which keeps the date labels in step with them. The table of metrics and
 * its lookups also serve the history and the page.
 */
#include "ui/progress/evolution_chart_data.h"

#include "ui/progress/evolution_texts.h"
#include "ui/progress/monotone_curve.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

// Lies above the grid line at 3, so a point of value 3 stays clear of the plot's upper edge.
constexpr double kLineYMax = 3.4;
constexpr int kLineLeftReserved = 26;
constexpr int kBarLeftReserved = 34;
constexpr int kBottomReserved = 30;
constexpr int kBottomLabelPixelSize = 10;
constexpr int kDenseLabelsFrom = 13;
constexpr int kLabelStepWhenDense = 4;
constexpr int kThinBarsFrom = 16;

ChartFrame frameFor(const QList<QDateTime>& dates, double yMax, double gridStep,
                    const QList<double>& leftValues, int leftReserved) {
    ChartFrame frame;
    frame.yMax = yMax;
    frame.gridStep = gridStep;
    for (double value : leftValues) {
        // QString::number drops trailing zeros, so 3 reads \"3\" and 3.4 reads \"3.4\".
        frame.leftLabels.append({value, QString::number(value)});
    }
    // The positions stay below the number of dates, so the lookup is in range; no dates give no
    // labels.
    for (int position : bottomLabelPositions(dates.size())) {
        frame.bottomLabels.append(
            {double(position), evolution_texts::formatShortDate(dates.at(position))});
    }
    frame.leftReserved = leftReserved;
    frame.bottomReserved = kBottomReserved;
    frame.leftFont = themeFont(TextStyle::bodySmall);
    frame.bottomFont = themeFont(TextStyle::bodySmall);
    // Only the dates get this fixed size; the labels on the left keep the theme's.
    frame.bottomFont.setPixelSize(kBottomLabelPixelSize);
    frame.labelColor = themeColor(colors::mutedText);
    frame.gridColor = themeColor(colors::outline);
    return frame;
}

}  // namespace

const QList<MetricLook>& metricLooks() {
    // The rows must follow the order of the enum, because metricLook and the history chips use the
    // enum value as an index. The list is built on the first call and lives until the program
    // ends, so references to its rows stay valid.
    static const QList<MetricLook> looks = {
        {EvolutionMetric::energy, "Evolução da energia", "Energia: ", colors::primary},
        {EvolutionMetric::stress, "Evolução do stress", "Stress: ", colors::secondary},
        {EvolutionMetric::sleep, "Evolução do sono", "Sono: ", colors::chartSleep},
    };
    return looks;
}

const MetricLook& metricLook(EvolutionMetric metric) {
    return metricLooks().at(static_cast<int>(metric));
}

int metricValue(const core::EvolutionCheckIn& checkIn, EvolutionMetric metric) {
    // There is no default case, so compilers can warn when a new metric is not handled; the return
    // below covers values outside the enum.
    switch (metric) {
        case EvolutionMetric::energy:
            return checkIn.energy;
        case EvolutionMetric::stress:
            return checkIn.stress;
        case EvolutionMetric::sleep:
            return checkIn.sleep;
    }
    return 0;
}

QString metricLabel(const core::EvolutionCheckIn& checkIn, EvolutionMetric metric) {
    switch (metric) {
        case EvolutionMetric::energy:
            return checkIn.energyLabel;
        case EvolutionMetric::stress:
            return checkIn.stressLabel;
        case EvolutionMetric::sleep:
            return checkIn.sleepLabel;
    }
    return {};
}

QList<int> bottomLabelPositions(qsizetype count) {
    QList<int> positions;
    // 12 items label every position; 13 label 0, 4, 8 and 12.
    const int step = count < kDenseLabelsFrom ? 1 : kLabelStepWhenDense;
    for (int position = 0; position < count; position += step) {
        positions.append(position);
    }
    // Adds the last position when the steps miss it: 15 items give 0, 4, 8, 12 and then 14. The
    // count is tested first because last() needs a list that is not empty.
    if (count > 0 && positions.last() != count - 1) {
        positions.append(static_cast<int>(count - 1));
    }
    return positions;
}

ChartFrame axisTitles(const QList<QDateTime>& dates) {
    return frameFor(dates, kLineYMax, 1, {0, 1, 2, 3, kLineYMax}, kLineLeftReserved);
}

ChartFrame progressAxisTitles(const QList<QDateTime>& dates) {
    return frameFor(dates, 100, 25, {0, 25, 50, 75, 100}, kBarLeftReserved);
}

LineChartData metricChartData(const QList<core::EvolutionCheckIn>& checkIns,
                              EvolutionMetric metric) {
    const MetricLook& look = metricLook(metric);
    LineChartData data;
    QList<QDateTime> dates;
    for (qsizetype i = 0; i < checkIns.size(); ++i) {
        const core::EvolutionCheckIn& checkIn = checkIns.at(i);
        dates.append(checkIn.date);
        data.points.append(QPointF(double(i), metricValue(checkIn, metric)));
        data.pointTips.append(evolution_texts::formatShortDate(checkIn.date) +
                              QStringLiteral(" · ") + QString::fromUtf8(look.valuePrefix) +
                              metricLabel(checkIn, metric));
    }
    data.frame = axisTitles(dates);
    // Only the flag depends on the number of points; the curve is requested for any number, even
    // none.
    data.curved = data.points.size() >= 3;
    data.curve = monotoneCurve(data.points);
    data.color = themeColor(look.color);
    return data;
}

BarChartData completionChartData(const QList<core::RoutineProgressRecord>& records) {
    BarChartData data;
    QList<QDateTime> dates;
    for (const core::RoutineProgressRecord& record : records) {
        dates.append(record.date);
        data.values.append(record.completionPercent);
        data.barTips.append(evolution_texts::formatShortDate(record.date) + QStringLiteral(" · ") +
                            QString::number(record.completionPercent) + QStringLiteral("%"));
    }
    data.frame = progressAxisTitles(dates);
    // 15 records still get bars 12 wide; from 16 on they are 6.
    data.barWidth = records.size() < kThinBarsFrom ? 12 : 6;
    data.color = themeColor(colors::primary);
    return data;
}

}  // namespace mirelo::ui
