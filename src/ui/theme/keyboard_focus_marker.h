#pragma once

#include <QObject>

namespace mirelo::ui {

// Marks the widget that took the focus from the keyboard (Tab, Shift+Tab, a shortcut) with the
// property keyboardFocus, so the style sheet draws focus rings for keyboard users only, as a
// click leaves a button unringed.
class KeyboardFocusMarker : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kProperty = "keyboardFocus";

    // Watches every widget of the application while it lives.
    explicit KeyboardFocusMarker(QObject* owner);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace mirelo::ui
