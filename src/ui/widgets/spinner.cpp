#include "ui/widgets/spinner.h"

#include <QPainter>
#include <cmath>

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

constexpr int kSize = 48;
constexpr int kStroke = 4;
constexpr int kFrameMs = 16;
constexpr int kStepsPerTurn = 90;

}  // namespace

Spinner::Spinner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(kSize, kSize);
    setAccessibleName(QStringLiteral("Loading"));
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % (kStepsPerTurn * 4);
        update();
    });
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(kStroke, kStroke, -kStroke, -kStroke);
    painter.setPen(QPen(themeColor(colors::primaryContainer), kStroke));
    painter.drawEllipse(ring);
    // The arc turns steadily while its length breathes between a short and a long sweep.
    const double turn = double(step_ % kStepsPerTurn) / kStepsPerTurn;
    const double phase = double(step_) / (kStepsPerTurn * 2);
    const double sweep = 40 + 220 * (0.5 - 0.5 * std::cos(phase * 2 * M_PI));
    QPen arc(themeColor(colors::primary), kStroke);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    painter.drawArc(ring, qRound(-turn * 360 * 16 + 90 * 16), qRound(-sweep * 16));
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
