#pragma once

#include <QObject>

class QWidget;

namespace mirelo::ui {

// A drop-down, spin box or slider takes the mouse wheel only while it has the keyboard focus;
// otherwise the wheel scrolls the page it stands on, so scrolling never changes a value by passing
// over it. The wheel no longer gives such a control the focus either.
class WheelFocusGuard : public QObject {
    Q_OBJECT

  public:
    // Watches every widget of the application while it lives.
    explicit WheelFocusGuard(QObject* owner);

    // Whether `widget` is a control whose value the wheel changes.
    static bool turnsWithWheel(const QWidget& widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace mirelo::ui
