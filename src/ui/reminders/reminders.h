#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "core/reminder_settings.h"
#include "core/reminder_settings_file.h"
#include "ui/reminders/reminder_notifier.h"

class QTimer;
class QWidget;

namespace mirelo::core {
class AppState;
class Clock;
}  // namespace mirelo::core

namespace mirelo::ui {

class AutostartEntry;
class BackgroundPresence;
class ReminderDriver;

// Makes the desktop's notifier, with the app's icon; null when there is none.
using ReminderNotifierFactory = std::function<std::unique_ptr<ReminderNotifier>(const QIcon&)>;

// The reminders as the person set them up: the settings file, the driver that announces the
// tasks, the tray that keeps the app running in the background, and the autostart entry.
// Nothing of it runs, and no notification service is reached, until it is turned on.
class Reminders : public QObject {
    Q_OBJECT

  public:
    struct Setup {
        // Where the settings file lives; empty keeps the settings for this run only.
        QString dataDir;
        ReminderNotifierFactory notifiers;
        // What the autostart entry starts.
        QString program;
        QStringList programArguments;
        // An installed program brings an entry left by another copy (a build, an unpacked
        // package) to itself at start, with its icon.
        bool programInstalled = false;
        // Whether the desktop shows a tray now; the real question when not given.
        std::function<bool()> trayAvailable;
        // How often a desktop without a tray is asked again: a panel may start after the app.
        int trayRecheckMs = 5000;
    };

    Reminders(core::AppState& state, const core::Clock& clock, Setup setup,
              QObject* parent = nullptr);
    ~Reminders() override;

    // Reads the settings and starts what they turn on. `window` is the window the notices open
    // and the tray keeps. Once; call it after the window's first frame.
    void start(QWidget& window);
    bool isStarted() const { return window_ != nullptr; }

    const core::ReminderSettings& settings() const { return settings_; }
    // Where a damaged settings file was set aside at start; empty when none was.
    const QString& keptDamagedCopy() const { return keptCopy_; }
    // Unknown while reminders are off or the service has not answered yet.
    ReminderNotifier::Availability notifications() const;
    // Whether the desktop has a tray to keep the app in. Once there, taken as there for good;
    // while not, asked again every few seconds, and `changed` follows when one appears.
    bool backgroundAvailable() const;

    // Each saves the settings first; it throws, changing nothing, when they cannot be saved.
    void setEnabled(bool on);
    void setMinutesBefore(int minutes);
    void setKeepRunningInBackground(bool on);
    void setStartWithComputer(bool on);
    // Takes the choices of a restored backup; starting with the computer stays this computer's.
    void adopt(core::ReminderSettings next);

    ReminderDriver& driver() const { return *driver_; }
    BackgroundPresence* background() const { return background_.get(); }

    // Brings the window to the front, from wherever it was.
    void showWindow();

  signals:
    void changed();
    // The person activated a notice: the window should show the day's routine.
    void openRequested(const QString& taskId);

  private:
    void save(const core::ReminderSettings& next);
    // Saves the settings with `field` set to `value`; false when it already had that value.
    template <typename Value>
    bool changeSetting(Value core::ReminderSettings::*field, Value value);
    void applyNotifications(bool turnedOnNow);
    AutostartEntry autostartEntry() const;
    void bringAutostartToThisProgram() const;
    void applyBackground();
    void refreshTexts();
    void recheckTray();
    QIcon appIcon() const;

    core::AppState& state_;
    Setup setup_;
    core::ReminderSettingsFile file_;
    core::ReminderSettings settings_;
    QString keptCopy_;
    QPointer<QWidget> window_;
    std::unique_ptr<ReminderDriver> driver_;
    std::unique_ptr<ReminderNotifier> notifier_;
    std::unique_ptr<BackgroundPresence> background_;
    mutable std::optional<bool> trayAvailable_;
    QTimer* trayRecheck_;
};

}  // namespace mirelo::ui
