#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace mirelo::ui {

// Remembers the control a person used last, by mouse or keyboard, so a page or dialog it opens
// can give the focus back to it on closing. Buttons do not take the focus on a click, so the
// focus alone would send the person back to wherever the keyboard last was.
class OpenerTracker : public QObject {
    Q_OBJECT

  public:
    // Watches every widget of the application while it lives.
    explicit OpenerTracker(QObject* owner);

    // The control that opened what is about to show over `window`: the one used last in that
    // window, else the window's focus widget.
    static QWidget* openerIn(QWidget* window);

    QWidget* lastUsed() const { return lastUsed_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> lastUsed_;
};

}  // namespace mirelo::ui
