#pragma once

#include <QTimer>
#include <QWidget>

class QPainter;

namespace mirelo::ui {

// One frame of the spinner: a track ring and an arc that turns with `step` (one step a frame, at
// Spinner::kFrameMs). A transparent `track` leaves the ring out.
void paintSpinnerFrame(QPainter& painter, const QRectF& bounds, int step, qreal stroke,
                       const QColor& arc, const QColor& track);

// An indeterminate circular progress indicator in the primary colour; it turns while shown.
class Spinner : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kFrameMs = 16;

    explicit Spinner(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QTimer timer_;
    int step_ = 0;
};

}  // namespace mirelo::ui
