/*
 * Lets the base class draw the check box, then paints the tick, or the dash of the partial state,
 * over its indicator, and makes Enter act like a click.
 */
#include "ui/widgets/app_check_box.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

// The tick, in units of the square's side.
constexpr QPointF kTick[] = {{0.22, 0.52}, {0.42, 0.71}, {0.78, 0.31}};
constexpr qreal kTickStroke = 2.0;

}  // namespace

AppCheckBox::AppCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setStyleRole(*this, "checkBox");
    setCursor(Qt::PointingHandCursor);
}

void AppCheckBox::paintEvent(QPaintEvent* event) {
    QCheckBox::paintEvent(event);
    // The base class has drawn the empty square already; only a mark would be added.
    if (checkState() == Qt::Unchecked) {
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    // Asking the style for the square keeps the mark on it whatever its size and place.
    const QRectF box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(themeColor(isEnabled() ? colors::onPrimary : colors::surface), kTickStroke);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // The dash leaves a quarter free at each end: in a square 20 wide it runs from 5 to 15.
    if (checkState() == Qt::PartiallyChecked) {
        const qreal middle = box.center().y();
        painter.drawLine(QPointF(box.left() + box.width() * 0.25, middle),
                         QPointF(box.right() - box.width() * 0.25, middle));
        return;
    }
    QPolygonF tick;
    // Scales the tick to the square: with a side of 20, its lowest point lands 8.4 across and 14.2
    // down.
    for (const QPointF& point : kTick) {
        tick << QPointF(box.left() + point.x() * box.width(), box.top() + point.y() * box.height());
    }
    painter.drawPolyline(tick);
}

void AppCheckBox::keyPressEvent(QKeyEvent* event) {
    // The Enter key of the number pad carries KeypadModifier, so that one is ignored; with any
    // other modifier the key goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

}  // namespace mirelo::ui
