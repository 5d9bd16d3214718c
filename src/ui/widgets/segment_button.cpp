/*
 * Paints one checkable segment by hand: the shape, a tint for hover or press, the focus mark, then
 * the check icon and the text as one centred group. The position decides which ends are round.
 * Checked and pressed state come from the base button at paint time, while the enter and leave
 * handlers keep the hover state.
 */
#include "ui/widgets/segment_button.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

constexpr int kHeight = 40;
constexpr int kCheckSize = 18;
constexpr int kGap = 8;
constexpr int kSidePadding = 12;

// Starts from a full pill and unites it with a rectangle over each half that meets a neighbour. A
// first segment gets its right half squared, a middle one both halves and so a plain rectangle; a
// lone one keeps the pill.
QPainterPath segmentShape(const QRectF& rect, SegmentButton::Position position) {
    const qreal radius = rect.height() / 2;
    const bool roundLeft =
        position == SegmentButton::Position::only || position == SegmentButton::Position::first;
    const bool roundRight =
        position == SegmentButton::Position::only || position == SegmentButton::Position::last;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    // Square off the sides that meet a neighbour.
    QPainterPath square;
    if (!roundLeft) {
        square.addRect(QRectF(rect.left(), rect.top(), rect.width() / 2, rect.height()));
    }
    if (!roundRight) {
        square.addRect(QRectF(rect.center().x(), rect.top(), rect.width() / 2, rect.height()));
    }
    return path.united(square);
}

}  // namespace

SegmentButton::SegmentButton(const QString& value, const QIcon& checkIcon, QWidget* parent)
    : QAbstractButton(parent), value_(value), checkIcon_(checkIcon) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(themeFont(TextStyle::labelLarge));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    // Segments touch each other: a ring outside would cover the neighbours.
    setPaintsOwnFocusMark(*this);
}

void SegmentButton::setPosition(Position position) {
    position_ = position;
    update();
}

QSize SegmentButton::sizeHint() const {
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // Room for the check is counted even when unchecked, so checking a segment does not change its
    // size: a text 50 wide asks for 50 + 18 + 8 + 24 = 100.
    return {textWidth + kCheckSize + kGap + 2 * kSidePadding, kHeight};
}

QSize SegmentButton::minimumSizeHint() const {
    return {kCheckSize + 2 * kSidePadding, kHeight};
}

void SegmentButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = segmentShape(QRectF(rect()), position_);
    QColor fill = themeColor(isChecked() ? colors::secondaryContainer : colors::surface);
    // The base fill is painted here first and the translucent layer by the call below, or the
    // layer would blend with whatever lies behind the segment. Pressing wins over hovering.
    if (hovered_ || isDown()) {
        QColor layer = themeColor(colors::onSurface);
        layer.setAlphaF(isDown() ? 0.12F : 0.08F);
        painter.fillPath(shape, fill);
        fill = layer;
    }
    painter.fillPath(shape, fill);
    if (showsFocusMark(*this)) {
        painter.setPen(focusMarkPen());
        // One pixel inside the edge, because a stroke spreads to both sides of its path and the
        // widget clips what falls outside.
        painter.drawPath(segmentShape(QRectF(rect()).adjusted(1, 1, -1, -1), position_));
    }

    const QColor textColor =
        themeColor(isChecked() ? colors::onSecondaryContainer : colors::onSurface);
    const int available = width() - 2 * kSidePadding;
    const bool showCheck = isChecked() && !checkIcon_.isNull();
    // At the minimum width of 42, 18 pixels remain between the paddings and the check with its gap
    // takes 26; the result of -8 is raised to 0 for eliding.
    const int textRoom = available - (showCheck ? kCheckSize + kGap : 0);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, textRoom));
    const int contentWidth =
        fontMetrics().horizontalAdvance(shown) + (showCheck ? kCheckSize + kGap : 0);
    // In a width of 120, a text 40 wide with a check makes 66, so the icon starts at 27 and the
    // text at 53.
    int x = (width() - contentWidth) / 2;
    if (showCheck) {
        checkIcon_.paint(&painter, QRect(x, (height() - kCheckSize) / 2, kCheckSize, kCheckSize));
        x += kCheckSize + kGap;
    }
    painter.setPen(textColor);
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
}

void SegmentButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SegmentButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace mirelo::ui
