/*
 * Checks the curve drawn through a series of daily values. Each series becomes points one unit
 * apart, and the sampled curve is walked next to them to show that it stays between neighbouring
 * values and passes through the recorded ones. A second test covers lists too short to bend and
 * the shape of one known rise.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QPointF>

#include "ui/progress/monotone_curve.h"

namespace mirelo::ui {
namespace {

struct Series {
    const char* name;
    QList<double> values;
};

QList<QPointF> pointsOf(const QList<double>& values) {
    QList<QPointF> points;
    for (qsizetype i = 0; i < values.size(); ++i) {
        points.append(QPointF(double(i), values.at(i)));
    }
    return points;
}

// Series a check-in can give (0 to 3), among them the ones whose old curve rose above 3 or fell
// below 0 between two days.
const QList<Series> kSeries = {
    {"stress peaking at 3", {1, 3, 3, 2}},
    {"a single peak at 3", {2, 3, 2}},
    {"zigzag between the ends of the scale", {0, 3, 0, 3, 0}},
    {"a steep climb then a plateau", {0, 0, 3, 3, 3, 1}},
    {"a steady rise", {0, 1, 2, 3}},
    {"uneven steps", {0, 0.2, 3, 2.9, 0.1}},
    {"flat", {2, 2, 2}},
};

TEST(MonotoneCurveTest, TheDrawnPathNeverGoesBeyondTheValuesOnEitherSide) {
    for (const Series& series : kSeries) {
        SCOPED_TRACE(series.name);
        const QList<QPointF> points = pointsOf(series.values);
        const QList<QPointF> curve = monotoneCurve(points);
        // Stops the test before first() and last() could be called on an empty curve.
        ASSERT_GT(curve.size(), 3 * points.size());
        EXPECT_EQ(curve.first(), points.first());
        EXPECT_EQ(curve.last(), points.last());
        qsizetype segment = 0;
        for (qsizetype i = 0; i < curve.size(); ++i) {
            const QPointF& sample = curve.at(i);
            if (i > 0) {
                EXPECT_GT(sample.x(), curve.at(i - 1).x());
            }
            // Moves on only once the sample is past the segment's right end, so a sample exactly
            // on a point is held to the segment before it, whose range includes that value. The
            // size check keeps segment + 1 a valid index at the last point.
            while (segment + 2 < points.size() && sample.x() > points.at(segment + 1).x()) {
                ++segment;
            }
            const double low = qMin(points.at(segment).y(), points.at(segment + 1).y());
            const double high = qMax(points.at(segment).y(), points.at(segment + 1).y());
            EXPECT_GE(sample.y(), low) << "at x " << sample.x();
            EXPECT_LE(sample.y(), high) << "at x " << sample.x();
        }
        // Every recorded value stays on the path.
        for (const QPointF& point : points) {
            EXPECT_TRUE(curve.contains(point)) << point.x() << ", " << point.y();
        }
    }
}

TEST(MonotoneCurveTest, ThreeOrMorePointsGiveACurveAndFewerAStraightLine) {
    const QList<QPointF> two = pointsOf({1, 3});
    EXPECT_EQ(monotoneCurve(two), two);
    EXPECT_TRUE(monotoneCurve({}).isEmpty());

    // Halfway up a rise that steepens, a curve bends below the straight segment.
    const QList<QPointF> curve = monotoneCurve(pointsOf({0, 1, 3}), 16);
    // With 16 steps to a segment, index 16 is the point at x 1 and eight more steps reach x 1.5.
    // The straight line from 1 to 3 would be at 2 there.
    const QPointF middle = curve.at(16 + 8);
    EXPECT_DOUBLE_EQ(middle.x(), 1.5);
    EXPECT_LT(middle.y(), 2 - 0.05);
    EXPECT_GT(middle.y(), 1);
}

}  // namespace
}  // namespace mirelo::ui
