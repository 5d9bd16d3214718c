#pragma once

#include <QPointer>
#include <QWidget>

namespace mirelo::ui {

// The focus mark drawn around a control that does not draw it itself: a ring a little outside
// the control's edge, on top of its siblings, letting every click through.
class FocusRing : public QWidget {
    Q_OBJECT

  public:
    FocusRing();

    // Follows `target` (null: hides).
    void follow(QWidget* target);
    QWidget* target() const { return target_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void place();

    QPointer<QWidget> target_;
};

}  // namespace mirelo::ui
