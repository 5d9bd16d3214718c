#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace mirelo::ui {

// Shows the window again, restored and in front, from the tray or from a hidden state.
void bringToFront(QWidget& window);

// Keeps the app running when its window is closed: the close hides the window, and an icon in
// the system tray offers to open it again or to quit. Only where the desktop has a tray.
class BackgroundPresence : public QObject {
    Q_OBJECT

  public:
    BackgroundPresence(QWidget& window, const QIcon& icon, QObject* parent = nullptr);
    ~BackgroundPresence() override;

    static bool trayAvailable();

    void setTexts(const QString& open, const QString& quit);
    // Brings the window back to the front.
    void openWindow();
    // Closes the window for good, which ends the program.
    void quit();

    QSystemTrayIcon* trayIcon() const { return tray_; }
    QMenu* menu() const { return menu_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> window_;
    QSystemTrayIcon* tray_;
    QMenu* menu_;
    QAction* open_;
    QAction* quit_;
    bool quitting_ = false;
};

}  // namespace mirelo::ui
