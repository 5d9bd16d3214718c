#pragma once

#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "ui/widgets/app_button.h"

namespace mirelo::ui {

// A button for an operation that waits: while busy it is disabled, so a second press does
// nothing, and the kit's spinner turns where its icon stands. It is enabled again when the wait
// ends, and takes back the keyboard focus that disabling it moved on.
class BusyButton : public QPushButton {
    Q_OBJECT

  public:
    BusyButton(ButtonKind kind, const QString& text, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    // The icon shown while the button is not busy.
    void setIdleIcon(const QIcon& icon);

  private:
    bool busy_ = false;
    bool hadFocus_ = false;
    bool hadKeyboardFocus_ = false;
    QPointer<QWidget> focusMovedTo_;
    QIcon idleIcon_;
    QTimer frames_;
    std::shared_ptr<int> step_;
};

}  // namespace mirelo::ui
