/*
 * Filters the window's close events so that closing only hides it, and offers the way back through
 * a tray icon and its menu. The flag quitting_ separates the two kinds of close: quit() sets it
 * before closing, and the filter then lets the event through.
 */
#include "ui/reminders/background_presence.h"

#include <QCloseEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace mirelo::ui {

void bringToFront(QWidget& window) {
    // Also restores a minimized window, which raising alone would not do.
    window.showNormal();
    window.raise();
    window.activateWindow();
}

BackgroundPresence::BackgroundPresence(QWidget& window, const QIcon& icon, QObject* parent)
    : QObject(parent),
      window_(&window),
      tray_(new QSystemTrayIcon(icon, this)),
      menu_(new QMenu()),
      open_(menu_->addAction(QString())),
      quit_(menu_->addAction(QString())) {
    open_->setObjectName(QStringLiteral("trayOpenAction"));
    quit_->setObjectName(QStringLiteral("trayQuitAction"));
    tray_->setToolTip(QStringLiteral("Mirelo"));
    tray_->setContextMenu(menu_);
    connect(open_, &QAction::triggered, this, &BackgroundPresence::openWindow);
    connect(quit_, &QAction::triggered, this, &BackgroundPresence::quit);
    connect(tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Other reasons, such as a right click for the menu, do not open the window.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    openWindow();
                }
            });
    window.installEventFilter(this);
    tray_->show();
}

BackgroundPresence::~BackgroundPresence() {
    // The guarded pointer becomes null if the window is destroyed first.
    if (window_ != nullptr) {
        window_->removeEventFilter(this);
    }
    delete menu_;
}

bool BackgroundPresence::trayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void BackgroundPresence::setTexts(const QString& open, const QString& quit) {
    open_->setText(open);
    quit_->setText(quit);
}

void BackgroundPresence::openWindow() {
    if (window_ != nullptr) {
        bringToFront(*window_);
    }
}

void BackgroundPresence::quit() {
    quitting_ = true;
    if (window_ != nullptr) {
        window_->close();
    }
}

bool BackgroundPresence::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close && !quitting_) {
        // Ignoring the event makes close() report a refusal, and returning true keeps the event
        // from the window's own handler.
        event->ignore();
        window_->hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace mirelo::ui
