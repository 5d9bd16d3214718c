#pragma once

#include <QChartView>
#include <QList>

#include "ui/progress/chart_data.h"

class QGraphicsSimpleTextItem;
class QValueAxis;

namespace mirelo::ui {

// A chart without the library's own axis texts, border or legend: the value axis on the left
// and the dates below are drawn here, in the space the frame reserves, and the plot fills the
// rest. Horizontal grid lines only; changes animate; no zooming, panning or focus.
class ChartCanvas : public QChartView {
    Q_OBJECT

  public:
    explicit ChartCanvas(QWidget* parent = nullptr);

    // The plot, in the chart's coordinates.
    QRectF plotRect() const;
    QRectF plotRectFor(const QSizeF& size) const;

  protected:
    // The new frame, over `count` positions; the subclass has set its data.
    void setFrame(const ChartFrame& frame, qsizetype count);
    QValueAxis* yAxis() const { return yAxis_; }
    qsizetype count() const { return count_; }
    // The horizontal centre of `position` over `plot`.
    virtual double xFor(double position, const QRectF& plot) const = 0;
    // Called with the plot whenever it changes.
    virtual void placeData(const QRectF& plot) = 0;
    // The item under `pos` (view coordinates) over `plot`, or -1.
    virtual qsizetype itemAt(const QPointF& pos, const QRectF& plot) const = 0;
    // What pointing at each item tells.
    void setTips(const QStringList& tips) { tips_ = tips; }
    // The height of `value` over `plot`.
    double yFor(double value, const QRectF& plot) const;
    void relayout();

    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void placeOverlay(const QRectF& plot);
    void placeLeftLabels(const QRectF& plot);
    void placeBottomLabels(const QRectF& plot);
    QGraphicsSimpleTextItem* textItem(const QString& text, const QFont& font);

    ChartFrame frame_;
    qsizetype count_ = 0;
    QValueAxis* yAxis_;
    QList<QGraphicsSimpleTextItem*> leftItems_;
    QList<QGraphicsSimpleTextItem*> bottomItems_;
    QStringList tips_;
};

}  // namespace mirelo::ui
