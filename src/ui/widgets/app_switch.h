#pragma once

#include <QAbstractButton>

namespace mirelo::ui {

// An on/off switch: a rounded track with a thumb that slides to the end when on. It is checkable
// from the start; Space or Enter toggles it, and it draws the keyboard focus mark round its
// track. Its accessible name is the label it stands for, which it does not show itself.
class AppSwitch : public QAbstractButton {
    Q_OBJECT

  public:
    explicit AppSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    bool event(QEvent* event) override;

  private:
    QRectF trackRect() const;
};

}  // namespace mirelo::ui
