/*
 * Picks the notifier at compile time: tray messages on Windows, the session bus elsewhere, where
 * the icon is passed as a 64-pixel image.
 */
#include "ui/reminders/desktop_notifier.h"

#ifdef Q_OS_WIN
#include "ui/reminders/tray_notifier.h"
#else
#include "ui/reminders/freedesktop_notifier.h"
#endif

namespace mirelo::ui {

std::unique_ptr<ReminderNotifier> createDesktopNotifier(const QIcon& icon) {
#ifdef Q_OS_WIN
    return std::make_unique<TrayNotifier>(icon);
#else
    constexpr int kIconSide = 64;
    return std::make_unique<FreedesktopNotifier>(QDBusConnection::sessionBus(),
                                                 icon.pixmap(kIconSide).toImage());
#endif
}

}  // namespace mirelo::ui
