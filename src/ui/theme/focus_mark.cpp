/*
 * Decides whether a widget shows the focus mark and draws it. The per-widget settings are dynamic
 * properties, so widgets of any class can carry them without a common base; an unset flag reads as
 * false.
 */
#include "ui/theme/focus_mark.h"

#include <QPainter>
#include <QWidget>

#include "ui/theme/keyboard_focus_marker.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

constexpr const char* kOwnMark = "paintsOwnFocusMark";
constexpr const char* kRadius = "focusMarkRadius";

}  // namespace

bool showsFocusMark(const QWidget& widget) {
    return widget.hasFocus() && widget.property(KeyboardFocusMarker::kProperty).toBool();
}

void setPaintsOwnFocusMark(QWidget& widget) {
    widget.setProperty(kOwnMark, true);
}

bool paintsOwnFocusMark(const QWidget& widget) {
    return widget.property(kOwnMark).toBool();
}

void setFocusMarkRadius(QWidget& widget, int radius) {
    widget.setProperty(kRadius, radius);
}

int focusMarkRadius(const QWidget& widget) {
    const QVariant radius = widget.property(kRadius);
    // An explicit radius of 0 is valid and gives square corners; only a missing property falls
    // back to the theme's.
    return radius.isValid() ? radius.toInt() : metrics::cornerRadius;
}

QPen focusMarkPen() {
    return QPen(themeColor(colors::focusMark), metrics::focusMarkWidth);
}

void paintFocusMark(QPainter& painter, const QRectF& outline, qreal radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the path moves in by half the width. With width 2 and
    // radius 12, it is inset by 1 and rounded by 11, which puts the stroke's outer edge on the
    // outline.
    const qreal half = metrics::focusMarkWidth / 2.0;
    painter.setPen(focusMarkPen());
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline.adjusted(half, half, -half, -half), qMax(0.0, radius - half),
                            qMax(0.0, radius - half));
    painter.restore();
}

}  // namespace mirelo::ui
