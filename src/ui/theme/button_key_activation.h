#pragma once

#include <QObject>

class QToolButton;

namespace mirelo::ui {

// Opens the button's menu on the next turn of the event loop with an entry already highlighted
// (the checked one, else the first), as a keyboard user expects.
void openMenuFromKeyboard(QToolButton& button);

// Return and keypad Enter press the focused button anywhere in the app, as Space does (a button
// with a menu opens it). Check boxes and radio buttons keep Space alone.
class ButtonKeyActivation : public QObject {
    Q_OBJECT

  public:
    // Watches every widget of the application while it lives.
    explicit ButtonKeyActivation(QObject* owner);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace mirelo::ui
