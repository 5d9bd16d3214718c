/*
 * Draws the frame shared by the charts: a bare Qt chart with a value grid, with the axis texts
 * laid over it as separate scene items. A chart built on it passes its frame and item count to
 * setFrame, which rebuilds the texts and lays everything out. Both that path and a resize work out
 * the plot rectangle from the reserved margins, give it to the chart, and then place data and
 * labels against the same rectangle. Where an item sits across the plot, and which one lies under
 * the pointer, is left to the derived chart through xFor and itemAt.
 */
#include "ui/progress/chart_plugin/chart_canvas.h"

#include <QChart>
#include <QEasingCurve>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QPen>
#include <QResizeEvent>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>

namespace mirelo::ui {
namespace {

// Room above the plot for half the top value's text, and on the right for half a date.
constexpr int kTopMargin = 10;
constexpr int kRightMargin = 16;
constexpr int kLeftLabelGap = 6;
constexpr int kMinLabelSpacing = 3;
constexpr double kTextLayer = 10;

}  // namespace

ChartCanvas::ChartCanvas(QWidget* parent)
    : QChartView(new QChart(), parent), yAxis_(new QValueAxis()) {
    QChart* chart = this->chart();
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationEasingCurve(QEasingCurve(QEasingCurve::Linear));

    // The axis is kept for its scale and grid lines only. Its ticks start from 0, so a step of 5
    // with a top of 20 gives lines at 0, 5, 10, 15 and 20.
    yAxis_->setLabelsVisible(false);
    yAxis_->setLineVisible(false);
    yAxis_->setTickType(QValueAxis::TicksDynamic);
    yAxis_->setTickAnchor(0);
    chart->addAxis(yAxis_, Qt::AlignLeft);

    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setRubberBand(QChartView::NoRubberBand);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::NoBrush);
    setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    // Pointing at a point or a bar tells its date and value.
    setMouseTracking(true);
    // A scroll area gets its mouse events through the viewport, so without tracking there moves
    // would arrive only while a button is held.
    viewport()->setMouseTracking(true);
}

// The frame and count are stored first, because textItem reads the label colour from the frame and
// the layout reads both.
void ChartCanvas::setFrame(const ChartFrame& frame, qsizetype count) {
    frame_ = frame;
    count_ = count;
    chart()->setAnimationDuration(frame.animationMs);
    yAxis_->setRange(0, frame.yMax);
    yAxis_->setTickInterval(frame.gridStep);
    yAxis_->setGridLinePen(QPen(frame.gridColor, 1));

    qDeleteAll(leftItems_);
    leftItems_.clear();
    for (const ChartLabel& label : frame.leftLabels) {
        leftItems_.append(textItem(label.text, frame.leftFont));
    }
    qDeleteAll(bottomItems_);
    bottomItems_.clear();
    for (const ChartLabel& label : frame.bottomLabels) {
        bottomItems_.append(textItem(label.text, frame.bottomFont));
    }
    relayout();
}

QGraphicsSimpleTextItem* ChartCanvas::textItem(const QString& text, const QFont& font) {
    auto* item = new QGraphicsSimpleTextItem(text, chart());
    item->setFont(font);
    item->setBrush(frame_.labelColor);
    item->setZValue(kTextLayer);
    return item;
}

QRectF ChartCanvas::plotRect() const {
    return plotRectFor(chart()->size());
}

// With 40 reserved on the left, a width of 300 leaves a plot 244 wide. The floor of 1 keeps the
// plot from turning empty or negative on a tiny widget, which the divisions by its size rely on.
QRectF ChartCanvas::plotRectFor(const QSizeF& size) const {
    return QRectF(frame_.leftReserved, kTopMargin,
                  qMax(1.0, size.width() - frame_.leftReserved - kRightMargin),
                  qMax(1.0, size.height() - kTopMargin - frame_.bottomReserved));
}

void ChartCanvas::relayout() {
    const QRectF plot = plotRect();
    chart()->setPlotArea(plot);
    placeOverlay(plot);
}

void ChartCanvas::placeOverlay(const QRectF& plot) {
    placeData(plot);
    placeLeftLabels(plot);
    placeBottomLabels(plot);
}

// Screen y grows downwards, so values are taken off the bottom edge: with a top value of 10 and a
// plot from 10 to 110, the value 4 lands at 70.
double ChartCanvas::yFor(double value, const QRectF& plot) const {
    return plot.bottom() - value / frame_.yMax * plot.height();
}

void ChartCanvas::placeLeftLabels(const QRectF& plot) {
    for (qsizetype i = 0; i < leftItems_.size(); ++i) {
        QGraphicsSimpleTextItem* item = leftItems_.at(i);
        const QRectF box = item->boundingRect();
        const double y = yFor(frame_.leftLabels.at(i).at, plot);
        item->setPos(plot.left() - kLeftLabelGap - box.width(), y - box.height() / 2);
    }
}

void ChartCanvas::placeBottomLabels(const QRectF& plot) {
    const double widest = chart()->size().width();
    QList<QRectF> boxes;
    for (qsizetype i = 0; i < bottomItems_.size(); ++i) {
        const QRectF box = bottomItems_.at(i)->boundingRect();
        const double centre = xFor(frame_.bottomLabels.at(i).at, plot);
        // Keeps a label centred on its position but inside the chart; one wider than the whole
        // chart starts at 0.
        const double left = qBound(0.0, centre - box.width() / 2, qMax(0.0, widest - box.width()));
        boxes.append(
            QRectF(left, plot.bottom() + frame_.bottomLabelGap, box.width(), box.height()));
    }
    // Where dates would run into each other (many days on a narrow chart), the ones between the
    // first and the last give way; the first and the last always stay.
    QList<bool> shown(boxes.size(), false);
    // Example with four labels 30 wide, starting at 0, 20, 40 and 60: this pass keeps the first
    // and third, then the last displaces the third, leaving the first and last.
    qsizetype lastKept = -1;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (lastKept < 0 || boxes.at(i).left() >= boxes.at(lastKept).right() + kMinLabelSpacing) {
            shown[i] = true;
            lastKept = i;
        }
    }
    const qsizetype last = boxes.size() - 1;
    if (last > 0 && !shown.at(last)) {
        // Walks back from the end, hiding kept labels until one leaves room for the last. It stops
        // before index 0, so the first stays even if the two overlap.
        for (qsizetype i = last - 1; i > 0; --i) {
            if (!shown.at(i)) {
                continue;
            }
            if (boxes.at(last).left() >= boxes.at(i).right() + kMinLabelSpacing) {
                break;
            }
            shown[i] = false;
        }
        shown[last] = true;
    }
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        bottomItems_.at(i)->setPos(boxes.at(i).topLeft());
        bottomItems_.at(i)->setVisible(shown.at(i));
    }
}

void ChartCanvas::resizeEvent(QResizeEvent* event) {
    // The plot goes first: the chart lays its grid out over the plot it has when it is resized.
    const QRectF plot = plotRectFor(event->size());
    // The size comes from the event because the chart itself still has its old size here.
    chart()->setPlotArea(plot);
    QChartView::resizeEvent(event);
    // Runs after the base class has resized the chart, since the bottom labels are bounded by the
    // chart's current width.
    placeOverlay(plot);
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event) {
    const qsizetype item = itemAt(event->position(), plotRect());
    // Covers both the -1 for no item and an item that has no tip text.
    if (item >= 0 && item < tips_.size()) {
        QToolTip::showText(event->globalPosition().toPoint(), tips_.at(item), this);
    } else {
        QToolTip::hideText();
    }
    QChartView::mouseMoveEvent(event);
}

void ChartCanvas::wheelEvent(QWheelEvent* event) {
    // The page scrolls; the chart neither zooms nor pans.
    event->ignore();
}

}  // namespace mirelo::ui
