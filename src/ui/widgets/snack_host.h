#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QFrame;
class QLabel;
class QWidget;

namespace mirelo::ui {

// Shows short messages floating over one surface, one at a time; a message asked for while another
// shows waits its turn. Each message is announced to assistive technology as an alert and stays in
// the accessibility tree while it shows. The bar sits at the bottom unless it would cover the
// focused control or a main action (a filled or busy button) there; then it sits at the top.
class SnackHost : public QObject {
    Q_OBJECT

  public:
    explicit SnackHost(QWidget& surface);
    ~SnackHost() override;

    void show(const QString& text);
    void setDuration(int milliseconds) { duration_ = milliseconds; }

    // The message on screen, empty when none.
    QString currentText() const;
    // How much longer the message on screen stays, 0 when none shows.
    int remainingMs() const { return timer_.isActive() ? timer_.remainingTime() : 0; }
    const QStringList& pending() const { return pending_; }

    // The bar while a message shows, null otherwise.
    QWidget* bar() const;

    // The host of the nearest surface at or above `widget` (across dialogs to their parent).
    static SnackHost* find(QWidget* widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showNext();
    void dismiss();
    void place();

    QWidget& surface_;
    // May live beside the surface rather than in it: either may go first on closing.
    QPointer<QFrame> bar_;
    QLabel* text_;
    QTimer timer_;
    QStringList pending_;
    int duration_;
    bool busy_ = false;
};

// Queues `text` on the snack host of the screen `context` belongs to.
void showAppSnack(QWidget* context, const QString& text);

}  // namespace mirelo::ui
