/*
 * Paints a checkable button as a track with a round thumb, and leaves the checked state and its
 * signals to QAbstractButton. The look is worked out afresh on each paint from the checked,
 * pressed, hovered, enabled and focus states, so whatever changes one of them has to cause a
 * repaint. sizeHint(), trackRect() and paintEvent() share the same track size and room for the
 * focus mark, and must change together.
 */
#include "ui/widgets/app_switch.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

constexpr qreal kTrackWidth = 52;
constexpr qreal kTrackHeight = 32;
constexpr qreal kOffThumb = 16;
constexpr qreal kOnThumb = 24;
constexpr qreal kOutlineWidth = 2;
constexpr qreal kDisabledOpacity = 0.38;
// Room round the track for the focus mark, inside the widget's own rectangle.
constexpr int kMarkRoom = metrics::focusMarkOffset + metrics::focusMarkWidth;

}  // namespace

AppSwitch::AppSwitch(QWidget* parent) : QAbstractButton(parent) {
    // Without this, click() would emit its signal but toggle nothing.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Repaints the switch as the pointer enters and leaves, which the halo in paintEvent() relies
    // on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setPaintsOwnFocusMark(*this);
}

// The width is the track plus room for the mark on both sides; the height is at least that of a
// button, for an easy target.
QSize AppSwitch::sizeHint() const {
    const int height = qMax(metrics::minButtonSize, static_cast<int>(kTrackHeight) + 2 * kMarkRoom);
    return {static_cast<int>(kTrackWidth) + 2 * kMarkRoom, height};
}

// Centres the track, so extra height from minButtonSize is shared above and below it.
QRectF AppSwitch::trackRect() const {
    return {(width() - kTrackWidth) / 2.0, (height() - kTrackHeight) / 2.0, kTrackWidth,
            kTrackHeight};
}

// The whole widget reacts to a press, not just the painted track.
bool AppSwitch::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

bool AppSwitch::event(QEvent* event) {
    // The keyboard focus marker tells by a property change.
    if (event->type() == QEvent::DynamicPropertyChange) {
        update();
    }
    return QAbstractButton::event(event);
}

void AppSwitch::keyPressEvent(QKeyEvent* event) {
    // KeypadModifier is masked out so that Enter on the number pad counts; other modifiers leave
    // the key to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void AppSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(kDisabledOpacity);
    }
    const bool on = isChecked();
    const QRectF track = trackRect();
    const qreal radius = kTrackHeight / 2;

    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(themeColor(colors::primary));
        painter.drawRoundedRect(track, radius, radius);
    } else {
        // A pen is centred on its path. Moving the path in by half the pen's width, 1, keeps the
        // outline's outer edge on the track's edge, and the radius shrinks from 16 to 15 to match.
        const qreal inset = kOutlineWidth / 2;
        painter.setPen(QPen(themeColor(colors::mutedText), kOutlineWidth));
        painter.setBrush(themeColor(colors::surface));
        painter.drawRoundedRect(track.adjusted(inset, inset, -inset, -inset), radius - inset,
                                radius - inset);
    }

    // An off thumb grows to the on size while pressed.
    const qreal thumb = on || isDown() ? kOnThumb : kOffThumb;
    // The thumb's centre stays half the track's height from the end: with the track at 0 it is at
    // 16 when off and at 52 - 16 = 36 when on.
    const qreal centreX = on ? track.right() - kTrackHeight / 2 : track.left() + kTrackHeight / 2;
    const QPointF centre(centreX, track.center().y());
    if (isEnabled() && (underMouse() || isDown())) {
        // The state layer: a halo round the thumb in its own colour.
        QColor layer = themeColor(on ? colors::primary : colors::onSurface);
        layer.setAlphaF(isDown() ? 0.12F : 0.08F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(layer);
        // A radius of 16 + 4 = 20 lets the halo reach 4 beyond the track, so it is painted before
        // the thumb and not clipped to the track.
        painter.drawEllipse(centre, kTrackHeight / 2 + 4, kTrackHeight / 2 + 4);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(themeColor(on ? colors::onPrimary : colors::mutedText));
    painter.drawEllipse(centre, thumb / 2, thumb / 2);

    if (showsFocusMark(*this)) {
        // Undoes the disabled opacity, so the mark is drawn at full strength.
        painter.setOpacity(1);
        const qreal room = metrics::focusMarkOffset + metrics::focusMarkWidth;
        // The mark's radius grows by the same room as its rectangle, which keeps its curve
        // parallel to the track's.
        paintFocusMark(painter, track.adjusted(-room, -room, room, room), radius + room);
    }
}

}  // namespace mirelo::ui
