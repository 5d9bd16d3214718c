/*
 * Shows each notice as a message of one tray icon and turns a click into activated(). Qt's click
 * signal does not say which message it belongs to, so show notes the task id, replacing the one
 * before.
 */
#include "ui/reminders/tray_notifier.h"

#include <QSystemTrayIcon>

namespace mirelo::ui {

TrayNotifier::TrayNotifier(const QIcon& icon, QObject* parent)
    : ReminderNotifier(parent), tray_(new QSystemTrayIcon(icon, this)) {
    tray_->setToolTip(QStringLiteral("Mirelo"));
    connect(tray_, &QSystemTrayIcon::messageClicked, this, [this] {
        // Empty until the first notice, or when a notice names no task.
        if (!lastTaskId_.isEmpty()) {
            emit activated(lastTaskId_);
        }
    });
    if (availability() == Availability::available) {
        tray_->show();
    }
}

ReminderNotifier::Availability TrayNotifier::availability() const {
    return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages()
               ? Availability::available
               : Availability::unavailable;
}

void TrayNotifier::show(const ReminderNotice& notice) {
    lastTaskId_ = notice.taskId;
    tray_->showMessage(notice.title, notice.body, tray_->icon());
}

}  // namespace mirelo::ui
