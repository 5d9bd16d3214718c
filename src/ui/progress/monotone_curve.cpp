/*
 * Computes a slope for every point, limits the slopes so that no segment overshoots, then samples
 * a cubic between each pair of neighbours. The slopes need the whole list first, since an inner
 * one depends on the segments at both sides.
 */
#include "ui/progress/monotone_curve.h"

#include <cmath>

namespace mirelo::ui {
namespace {

// Beyond this the cubic of a segment can overshoot its ends (Fritsch and Carlson's circle).
constexpr double kMonotoneLimit = 9;

// The slope of the curve at each point.
QList<double> monotoneTangents(const QList<QPointF>& points) {
    // Needs at least two points, or secants would be empty at first() and last(); monotoneCurve
    // calls it with three or more.
    const qsizetype n = points.size();
    QList<double> secants;
    for (qsizetype k = 0; k + 1 < n; ++k) {
        const QPointF step = points.at(k + 1) - points.at(k);
        // Two points with the same x count as flat, which avoids a division by zero.
        secants.append(step.x() > 0 ? step.y() / step.x() : 0);
    }
    QList<double> tangents(n, 0);
    tangents[0] = secants.first();
    tangents[n - 1] = secants.last();
    for (qsizetype k = 1; k + 1 < n; ++k) {
        // A peak, a trough or a flat side stays level there.
        if (secants.at(k - 1) * secants.at(k) > 0) {
            tangents[k] = (secants.at(k - 1) + secants.at(k)) / 2;
        }
    }
    for (qsizetype k = 0; k + 1 < n; ++k) {
        const double secant = secants.at(k);
        if (secant == 0) {
            tangents[k] = 0;
            tangents[k + 1] = 0;
            continue;
        }
        // Both ratios are zero or positive, as a tangent is either level or has the sign of its
        // neighbouring secants. For the points (0,0), (1,1), (2,6) the secants are 1 and 5 and the
        // middle tangent starts at 3; in the first segment a = 1, b = 3 and reach = 10, so both
        // tangents shrink by 3/√10 to about 0.95 and 2.85.
        const double a = tangents.at(k) / secant;
        const double b = tangents.at(k + 1) / secant;
        const double reach = a * a + b * b;
        if (reach > kMonotoneLimit) {
            const double scale = 3 / std::sqrt(reach);
            tangents[k] = scale * a * secant;
            tangents[k + 1] = scale * b * secant;
        }
    }
    return tangents;
}

}  // namespace

QList<QPointF> monotoneCurve(const QList<QPointF>& points, int samplesPerSegment) {
    if (points.size() < 3) {
        return points;
    }
    const QList<double> tangents = monotoneTangents(points);
    QList<QPointF> samples{points.first()};
    for (qsizetype k = 0; k + 1 < points.size(); ++k) {
        const QPointF& start = points.at(k);
        const QPointF& end = points.at(k + 1);
        const double width = end.x() - start.x();
        const double low = qMin(start.y(), end.y());
        const double high = qMax(start.y(), end.y());
        // Starts at 1 and stops before t = 1, because the start is already in the list and the
        // exact end is appended afterwards. Three points with 16 samples per segment give 1 + 2 ×
        // 16 = 33 points.
        for (int step = 1; step < samplesPerSegment; ++step) {
            const double t = double(step) / samplesPerSegment;
            const double t2 = t * t;
            const double t3 = t2 * t;
            const double y = (2 * t3 - 3 * t2 + 1) * start.y() +
                             (t3 - 2 * t2 + t) * width * tangents.at(k) +
                             (-2 * t3 + 3 * t2) * end.y() + (t3 - t2) * width * tangents.at(k + 1);
            // Rounding alone must not lift a sample past its ends either.
            samples.append(QPointF(start.x() + t * width, qBound(low, y, high)));
        }
        samples.append(end);
    }
    return samples;
}

}  // namespace mirelo::ui
