#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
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
    // With a button beside the text: pressing it runs `action` once and takes the message away.
    // The message then stays longer, so that it can be reached by keyboard.
    void show(const QString& text, const QString& actionText, std::function<void()> action);
    void setDuration(int milliseconds) { duration_ = milliseconds; }

    // The message on screen, empty when none.
    QString currentText() const;
    // The action button of the message on screen; hidden when it has none.
    QPushButton* actionButton() const { return action_; }
    // How much longer the message on screen stays, 0 when none shows.
    int remainingMs() const { return timer_.isActive() ? timer_.remainingTime() : 0; }
    QStringList pending() const;

    // The bar while a message shows, null otherwise.
    QWidget* bar() const;

    // The host of the nearest surface at or above `widget` (across dialogs to their parent).
    static SnackHost* find(QWidget* widget);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Message {
        QString text;
        QString actionText;
        std::function<void()> action;
    };

    void showNext();
    void runAction();
    void dismiss();
    void place();
    void placeLater();

    QWidget& surface_;
    // May live beside the surface rather than in it: either may go first on closing.
    QPointer<QFrame> bar_;
    QLabel* text_;
    QPushButton* action_;
    std::function<void()> currentAction_;
    QTimer timer_;
    QList<Message> pending_;
    // Where the keyboard was before it reached the action button: it goes back there.
    QPointer<QWidget> focusBeforeAction_;
    int duration_;
    bool busy_ = false;
    bool placePending_ = false;
};

// Queues `text` on the snack host of the screen `context` belongs to.
void showAppSnack(QWidget* context, const QString& text);
// The same with an action button, such as "Undo".
void showAppSnack(QWidget* context, const QString& text, const QString& actionText,
                  std::function<void()> action);

}  // namespace mirelo::ui
