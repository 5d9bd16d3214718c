#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace mirelo::ui {

class FocusRing;

// Keeps the app's focus mark where browsers' focus-visible would show it: on the control that
// took the focus from the keyboard (Tab, Shift+Tab, a shortcut), or that got it back while the
// keyboard was the last thing used (a dialog or a menu closed with Enter or Escape). A click
// clears it. The mark is the property keyboardFocus, read by the style sheet and by widgets that
// paint their own mark; every other control gets a FocusRing around it.
class KeyboardFocusMarker : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kProperty = "keyboardFocus";

    // Watches every widget of the application while it lives.
    explicit KeyboardFocusMarker(QObject* owner);
    ~KeyboardFocusMarker() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void mark(QWidget& widget, bool keyboard);
    void showRing(QWidget* target);

    bool keyboardLast_ = false;
    QPointer<FocusRing> ring_;
};

}  // namespace mirelo::ui
