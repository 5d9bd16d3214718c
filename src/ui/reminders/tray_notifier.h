#pragma once

#include <QIcon>

#include "ui/reminders/reminder_notifier.h"

class QSystemTrayIcon;

namespace mirelo::ui {

// The system's notifications through an icon in the tray, as Windows shows them. A click on a
// notice activates the task of the last one shown.
class TrayNotifier final : public ReminderNotifier {
    Q_OBJECT

  public:
    explicit TrayNotifier(const QIcon& icon, QObject* parent = nullptr);

    void show(const ReminderNotice& notice) override;
    Availability availability() const override;

  private:
    QSystemTrayIcon* tray_;
    QString lastTaskId_;
};

}  // namespace mirelo::ui
