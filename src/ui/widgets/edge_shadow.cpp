/*
 * Paints a thin fading strip over the top of its parent, following the parent's width through an
 * event filter because no layout manages it.
 */
#include "ui/widgets/edge_shadow.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

constexpr int kHeight = 4;

}  // namespace

EdgeShadow::EdgeShadow(QWidget& parent) : QWidget(&parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(0, 0, parent.width(), kHeight);
    parent.installEventFilter(this);
}

bool EdgeShadow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(0, 0, parentWidget()->width(), kHeight);
        // Siblings added or raised since the last resize would otherwise cover the strip.
        raise();
    }
    // The filter only listens; false lets the parent handle its own event.
    return false;
}

void EdgeShadow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient shadow(0, 0, 0, height());
    QColor dark = themeColor(colors::onSurface);
    dark.setAlphaF(0.12F);
    shadow.setColorAt(0, dark);
    // The same colour at zero alpha makes the strip fade without shifting its hue.
    dark.setAlphaF(0.0F);
    shadow.setColorAt(1, dark);
    painter.fillRect(rect(), shadow);
}

}  // namespace mirelo::ui
