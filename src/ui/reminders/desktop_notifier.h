#pragma once

#include <QIcon>
#include <memory>

#include "ui/reminders/reminder_notifier.h"

namespace mirelo::ui {

// The platform's own notifications: the freedesktop service on the session bus, or the tray's
// messages on Windows.
std::unique_ptr<ReminderNotifier> createDesktopNotifier(const QIcon& icon);

}  // namespace mirelo::ui
