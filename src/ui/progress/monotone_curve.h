#pragma once

#include <QList>
#include <QPointF>

namespace mirelo::ui {

// A smooth path through points in ascending x (none of them moved), sampled finely enough to be
// drawn with straight segments; the points themselves when there are fewer than 3. Between two
// neighbours the path never goes above the higher nor below the lower of them (a monotone cubic,
// Fritsch–Carlson), so the line never shows a value that was not recorded.
QList<QPointF> monotoneCurve(const QList<QPointF>& points, int samplesPerSegment = 16);

}  // namespace mirelo::ui
