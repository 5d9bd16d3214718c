/*
 * Paints a small outlined button with an optional leading icon and text that may wrap, and lets it
 * be selected once setSelectable() is on. Measuring and painting both go through textWidthFor()
 * and reservesIcon(), so the lines break where the height was worked out for. A chip without an
 * icon of its own shows the check icon while checked. Changes of selectability, font or focus mark
 * ask for a new layout and a repaint.
 */
#include "ui/widgets/chip.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

constexpr int kMinHeight = 32;
constexpr int kIconSize = 18;
constexpr int kGap = 8;
constexpr int kSidePadding = 12;
constexpr int kTextPadding = 6;
// Used for measuring and for drawing; different flags could break the lines differently.
constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

Chip::Chip(const QString& text, const QIcon& icon, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setIcon(icon);
    setFont(themeFont(TextStyle::labelLarge));
    // A plain chip is not a stop for Tab; setSelectable() changes that.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Repaints the chip as the pointer enters and leaves, for the hover layer.
    setAttribute(Qt::WA_Hover);
    // Chips sit close together: the mark goes inside the outline.
    setPaintsOwnFocusMark(*this);
}

void Chip::setCheckIcon(const QIcon& icon) {
    checkIcon_ = icon;
    update();
}

void Chip::setSelectable(bool selectable) {
    setCheckable(selectable);
    setFocusPolicy(selectable ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(selectable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Selectability decides whether room is kept for the check icon, and so changes the size.
    updateGeometry();
    update();
}

bool Chip::event(QEvent* event) {
    // The focus mark is a property the keyboard focus marker sets; a new font changes the size.
    if (event->type() == QEvent::DynamicPropertyChange || event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    return QAbstractButton::event(event);
}

// The chip's own icon wins, so a chip that has one never shows the check icon.
QIcon Chip::leadingIcon() const {
    if (!icon().isNull()) {
        return icon();
    }
    return isChecked() ? checkIcon_ : QIcon();
}

// A selectable chip keeps the check mark's room even while unselected, so it does not jump.
bool Chip::reservesIcon() const {
    return !icon().isNull() || (isCheckable() && !checkIcon_.isNull());
}

// The reverse of the sum in sizeHint(): a chip 112 wide that keeps room for an icon leaves 112 -
// 24 - 26 = 62 for its text. At least 1, so a very narrow chip still has a valid text rectangle.
int Chip::textWidthFor(int chipWidth) const {
    return qMax(1, chipWidth - 2 * kSidePadding - (reservesIcon() ? kIconSize + kGap : 0));
}

QSize Chip::sizeHint() const {
    // Rounded up, with a pixel to spare: a text laid out in exactly its rounded width may wrap.
    const int textWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 1;
    // A text 60.3 wide becomes 62, and the chip 62 + 24 = 86, or 112 with room for an icon. A
    // maximum width below that makes the text wrap, and the height follows from the reduced width.
    const int width = qMin(maximumWidth(),
                           textWidth + 2 * kSidePadding + (reservesIcon() ? kIconSize + kGap : 0));
    return {width, heightForWidth(width)};
}

QSize Chip::minimumSizeHint() const {
    return {2 * kSidePadding + kIconSize, kMinHeight};
}

int Chip::heightForWidth(int width) const {
    // The huge height leaves the text free to take as many lines as the width calls for.
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, textWidthFor(width), 100000),
                                                  kTextFlags, this->text());
    // A text 17 high would need 29 and gets the minimum of 32; one 34 high gets 46.
    return qMax(kMinHeight, text.height() + 2 * kTextPadding);
}

void Chip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, the 1 wide outline falls on whole pixels and stays inside the widget.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(outline, metrics::cornerRadius, metrics::cornerRadius);

    const bool selected = isCheckable() && isChecked();
    painter.fillPath(shape, themeColor(selected ? colors::secondaryContainer : colors::surface));
    // Only a selectable chip reacts to the pointer; the layer is stronger while pressed.
    if (isCheckable() && (underMouse() || isDown())) {
        QColor layer = themeColor(colors::onSurface);
        layer.setAlphaF(isDown() ? 0.12F : 0.08F);
        painter.fillPath(shape, layer);
    }
    // The mark takes the outline's place instead of being drawn on top of it.
    if (showsFocusMark(*this)) {
        painter.setPen(focusMarkPen());
        const QRectF ring = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.drawRoundedRect(ring, metrics::cornerRadius, metrics::cornerRadius);
    } else {
        // A selected chip's outline has the colour of its fill, so it does not show.
        painter.setPen(
            QPen(themeColor(selected ? colors::secondaryContainer : colors::outline), 1));
        painter.drawPath(shape);
    }

    int x = kSidePadding;
    const QIcon shownIcon = leadingIcon();
    if (!shownIcon.isNull()) {
        shownIcon.paint(&painter, QRect(x, (height() - kIconSize) / 2, kIconSize, kIconSize),
                        Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    // Text starts at 12 + 26 = 38 after an icon and at 12 + 13 = 25 where the room is empty. Its
    // width is the same in both cases, so selecting a chip does not change the line breaks.
    if (reservesIcon()) {
        // Without its check mark, an unselected chip centres its text in the room kept for it.
        x += shownIcon.isNull() ? (kIconSize + kGap) / 2 : kIconSize + kGap;
    }
    QColor textColor = themeColor(selected ? colors::onSecondaryContainer : colors::onSurface);
    if (!isEnabled()) {
        textColor.setAlphaF(0.38F);
    }
    painter.setPen(textColor);
    painter.drawText(QRect(x, 0, textWidthFor(width()), height()), kTextFlags, text());
}

void Chip::keyPressEvent(QKeyEvent* event) {
    // Return and Enter select only a selectable chip; other keys, Space among them, are left to
    // the base class.
    if (isCheckable() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace mirelo::ui
