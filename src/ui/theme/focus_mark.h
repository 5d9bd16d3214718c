#pragma once

#include <QRectF>

class QPainter;
class QPen;
class QWidget;

namespace mirelo::ui {

// The app's one keyboard focus mark, as browsers' focus-visible: shown on the control that has
// the focus when the focus came from the keyboard (or came back to it after a keyboard action,
// such as closing a dialog with Enter), never after a click.
bool showsFocusMark(const QWidget& widget);

// A widget that draws the mark itself (where a ring around it would not fit) sets this; every
// other focusable control gets the ring of KeyboardFocusMarker.
void setPaintsOwnFocusMark(QWidget& widget);
bool paintsOwnFocusMark(const QWidget& widget);

// The corner radius of a control's outline, which the ring follows; the theme's corner when unset.
void setFocusMarkRadius(QWidget& widget, int radius);
int focusMarkRadius(const QWidget& widget);

// Draws the mark just inside `outline`, rounded by `radius`.
void paintFocusMark(QPainter& painter, const QRectF& outline, qreal radius);
// The mark's pen, for a widget whose outline is not a rounded rectangle.
QPen focusMarkPen();

}  // namespace mirelo::ui
