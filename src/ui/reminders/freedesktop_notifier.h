#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QImage>

#include "ui/reminders/reminder_notifier.h"

class QDBusPendingCallWatcher;

namespace mirelo::ui {

// The freedesktop notification service on the session bus. Asks the service once, without
// waiting, whether it is there; a notice activated by a click comes back with its task.
class FreedesktopNotifier final : public ReminderNotifier {
    Q_OBJECT

  public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";

    FreedesktopNotifier(QDBusConnection bus, const QImage& icon, QObject* parent = nullptr);

    void show(const ReminderNotice& notice) override;
    Availability availability() const override { return availability_; }

  private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

  private:
    void setAvailability(Availability availability);
    QVariantMap hints() const;

    QDBusConnection bus_;
    QImage icon_;
    Availability availability_ = Availability::unknown;
    // Notification id the service gave -> the task it reminds of.
    QHash<uint, QString> shown_;
};

}  // namespace mirelo::ui
