#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class QFrame;
class QLabel;
class QWidget;

namespace mirelo::ui {

// Shows short messages floating at the bottom of one surface, one at a time; a message asked for
// while another shows waits its turn.
class SnackHost : public QObject {
    Q_OBJECT

  public:
    explicit SnackHost(QWidget& surface);

    void show(const QString& text);
    void setDuration(int milliseconds) { duration_ = milliseconds; }

    // The message on screen, empty when none.
    QString currentText() const;
    // How much longer the message on screen stays, 0 when none shows.
    int remainingMs() const { return timer_.isActive() ? timer_.remainingTime() : 0; }
    const QStringList& pending() const { return pending_; }

    // The host of the nearest surface at or above `widget` (across dialogs to their parent).
    static SnackHost* find(QWidget* widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showNext();
    void dismiss();
    void place();

    QWidget& surface_;
    QFrame* bar_;
    QLabel* text_;
    QTimer timer_;
    QStringList pending_;
    int duration_;
    bool busy_ = false;
};

// Queues `text` on the snack host of the screen `context` belongs to.
void showAppSnack(QWidget* context, const QString& text);

}  // namespace mirelo::ui
