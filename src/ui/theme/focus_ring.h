#pragma once

#include <QPointer>
#include <QWidget>

namespace mirelo::ui {

// The focus mark drawn around a control that does not draw it itself: a ring a little outside
// the control's edge, on top of its siblings, letting every click through. It lives in the
// nearest parent with room for it, so a control at the edge of its row keeps the whole ring, but
// never above the content of a scrolling page, so it scrolls and clips with the page.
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
    void watchPath(bool watch);
    QRect ringRect() const;

    QPointer<QWidget> target_;
    // The widgets between the control and the ring's parent: their moves move the control too.
    QList<QPointer<QWidget>> path_;
};

}  // namespace mirelo::ui
