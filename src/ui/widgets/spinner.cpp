/*
 * Animates a ring with a turning arc from a single step counter. The timer advances step_ and asks
 * for a repaint, and paintEvent hands that step to paintSpinnerFrame, which keeps no state of its
 * own. Showing starts the timer and hiding stops it; the step is kept, so the arc resumes where it
 * stood.
 */
#include "ui/widgets/spinner.h"

#include <QPainter>
#include <cmath>

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

constexpr int kSize = 48;
constexpr int kStroke = 4;
constexpr int kStepsPerTurn = 90;

}  // namespace

Spinner::Spinner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(kSize, kSize);
    setAccessibleName(QStringLiteral("Loading"));
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // The count wraps at 360, a multiple of both the 90-step turn and the 180-step length
        // cycle, so neither jumps on returning to 0.
        step_ = (step_ + 1) % (kStepsPerTurn * 4);
        update();
    });
}

void paintSpinnerFrame(QPainter& painter, const QRectF& bounds, int step, qreal stroke,
                       const QColor& arc, const QColor& track) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half the stroke keeps the ring inside `bounds`.
    const qreal inset = stroke / 2;
    const QRectF ring = bounds.adjusted(inset, inset, -inset, -inset);
    if (track.alpha() > 0) {
        painter.setPen(QPen(track, stroke));
        painter.drawEllipse(ring);
    }
    // The arc turns steadily while its length breathes between a short and a long sweep.
    const double turn = double(step % kStepsPerTurn) / kStepsPerTurn;
    const double phase = double(step) / (kStepsPerTurn * 2);
    // Degrees: 40 at step 0, 150 at step 45, 260 at step 90, and back to 40 at step 180.
    const double sweep = 40 + 220 * (0.5 - 0.5 * std::cos(phase * 2 * M_PI));
    QPen pen(arc, stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Arcs count in sixteenths of a degree, anticlockwise from three o'clock: 90 * 16 is the top,
    // and the minus signs run clockwise.
    painter.drawArc(ring, qRound(-turn * 360 * 16 + 90 * 16), qRound(-sweep * 16));
    painter.restore();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal margin = kStroke / 2.0;
    paintSpinnerFrame(painter, QRectF(rect()).adjusted(margin, margin, -margin, -margin), step_,
                      kStroke, themeColor(colors::primary), themeColor(colors::primaryContainer));
}

void Spinner::showEvent(QShowEvent* event) {
    timer_.start();
    QWidget::showEvent(event);
}

void Spinner::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

}  // namespace mirelo::ui
