/*
 * Loads the reminder settings once there is a window and brings the notifier, the driver, the
 * background presence and the autostart entry in line with them. A setter saves, then runs the
 * apply step for its part, which creates or drops the objects it needs and can be repeated. The
 * autostart choice goes the other way round: the entry is changed first and put back if the save
 * fails.
 */
#include "ui/reminders/reminders.h"

#include <QTimer>
#include <QWidget>
#include <exception>

#include "core/app_state.h"
#include "mirelo/build_config.h"
#include "ui/reminders/autostart_entry.h"
#include "ui/reminders/background_presence.h"
#include "ui/reminders/reminder_driver.h"

namespace mirelo::ui {

// The file and the driver read the folder from setup_, since the parameter has been moved from by
// then. This relies on setup_ being declared before them in the class.
Reminders::Reminders(core::AppState& state, const core::Clock& clock, Setup setup, QObject* parent)
    : QObject(parent),
      state_(state),
      setup_(std::move(setup)),
      file_(setup_.dataDir),
      driver_(std::make_unique<ReminderDriver>(state, clock, setup_.dataDir)),
      trayRecheck_(new QTimer(this)) {
    if (!setup_.trayAvailable) {
        setup_.trayAvailable = &BackgroundPresence::trayAvailable;
    }
    trayRecheck_->setInterval(setup_.trayRecheckMs);
    connect(trayRecheck_, &QTimer::timeout, this, &Reminders::recheckTray);
    connect(&state_, &core::AppState::changed, this, &Reminders::refreshTexts);
}

// Defined here, where the types held by unique_ptr are complete. Members go in reverse order, so
// the notifier is destroyed before the driver, whose QPointer to it then reads null.
Reminders::~Reminders() = default;

void Reminders::start(QWidget& window) {
    if (window_ != nullptr) {
        return;
    }
    window_ = &window;
    const core::ReminderSettingsFile::Loaded loaded = file_.load();
    settings_ = loaded.settings;
    keptCopy_ = loaded.keptCopy;
    if (!keptCopy_.isEmpty()) {
        qWarning("The reminder settings could not be read; they were set aside as %s",
                 qPrintable(keptCopy_));
    }
    if (settings_.startWithComputer && setup_.programInstalled) {
        bringAutostartToThisProgram();
    }
    // Passing false lets the driver catch up on what fell due shortly before, as the person did
    // not turn reminders on just now.
    applyNotifications(false);
    applyBackground();
    emit changed();
}

AutostartEntry Reminders::autostartEntry() const {
    return AutostartEntry(setup_.program, setup_.programArguments,
                          setup_.programInstalled ? QString::fromUtf8(config::kAppId) : QString());
}

void Reminders::bringAutostartToThisProgram() const {
    const AutostartEntry entry = autostartEntry();
    if (entry.isCurrent()) {
        return;
    }
    // A failure is only logged, so that start still goes on to the notifications and the tray.
    try {
        entry.setOn(true);
    } catch (const std::exception& error) {
        qWarning("The autostart entry could not be pointed at this program (%s).", error.what());
    }
}

ReminderNotifier::Availability Reminders::notifications() const {
    return notifier_ != nullptr ? notifier_->availability()
                                : ReminderNotifier::Availability::unknown;
}

bool Reminders::backgroundAvailable() const {
    // Before start the tray is asked afresh on each call and nothing is kept. Afterwards the first
    // answer is cached, and a no also starts the timer that asks again.
    if (window_ == nullptr) {
        return setup_.trayAvailable();
    }
    if (!trayAvailable_) {
        trayAvailable_ = setup_.trayAvailable();
        if (!*trayAvailable_) {
            trayRecheck_->start();
        }
    }
    return *trayAvailable_;
}

void Reminders::recheckTray() {
    if (!setup_.trayAvailable()) {
        return;
    }
    trayRecheck_->stop();
    // The cached answer must change before applyBackground, which reads it and would otherwise
    // still find no tray.
    trayAvailable_ = true;
    applyBackground();
    emit changed();
}

void Reminders::save(const core::ReminderSettings& next) {
    // The file goes first: if it throws, settings_ still holds the old values.
    file_.save(next);
    settings_ = next;
}

template <typename Value>
bool Reminders::changeSetting(Value core::ReminderSettings::*field, Value value) {
    if (settings_.*field == value) {
        return false;
    }
    // The change is made on a copy, so a failed save leaves the current settings untouched. The
    // result tells the setters whether there is anything to apply and signal.
    core::ReminderSettings next = settings_;
    next.*field = value;
    save(next);
    return true;
}

void Reminders::setEnabled(bool on) {
    if (changeSetting(&core::ReminderSettings::enabled, on)) {
        applyNotifications(true);
        emit changed();
    }
}

void Reminders::setMinutesBefore(int minutes) {
    if (changeSetting(&core::ReminderSettings::minutesBefore, minutes)) {
        driver_->setMinutesBefore(minutes);
        emit changed();
    }
}

void Reminders::setKeepRunningInBackground(bool on) {
    if (changeSetting(&core::ReminderSettings::keepRunningInBackground, on)) {
        applyBackground();
        emit changed();
    }
}

void Reminders::setStartWithComputer(bool on) {
    if (on == settings_.startWithComputer) {
        return;
    }
    const AutostartEntry entry = autostartEntry();
    // Outside the try block: if the entry itself cannot be changed, nothing has been saved and
    // there is nothing to undo.
    entry.setOn(on);
    try {
        changeSetting(&core::ReminderSettings::startWithComputer, on);
    } catch (...) {
        // The entry follows the saved choice, or the two would disagree at the next start.
        try {
            // An error while undoing is swallowed, so that the caller gets the error of the save.
            entry.setOn(!on);
        } catch (...) {
        }
        throw;
    }
    emit changed();
}

void Reminders::adopt(core::ReminderSettings next) {
    // Replaced before the comparison, so a backup that differs only in this choice counts as no
    // change.
    next.startWithComputer = settings_.startWithComputer;
    if (next == settings_) {
        return;
    }
    // Worked out before the save, which overwrites settings_ and would make the two equal.
    const bool turnedOn = next.enabled && !settings_.enabled;
    save(next);
    driver_->setMinutesBefore(next.minutesBefore);
    applyNotifications(turnedOn);
    applyBackground();
    emit changed();
}

QIcon Reminders::appIcon() const {
    return window_ != nullptr ? window_->windowIcon() : QIcon();
}

void Reminders::applyNotifications(bool turnedOnNow) {
    if (!settings_.enabled || window_ == nullptr) {
        // The driver is stopped before the notifier it points to is destroyed.
        driver_->stop();
        notifier_.reset();
        return;
    }
    // An existing notifier is kept, so its signals are connected only once. If the factory gives
    // null, the driver is not started and a later call tries again.
    if (notifier_ == nullptr && setup_.notifiers) {
        notifier_ = setup_.notifiers(appIcon());
        if (notifier_ != nullptr) {
            connect(notifier_.get(), &ReminderNotifier::availabilityChanged, this,
                    &Reminders::changed);
            connect(notifier_.get(), &ReminderNotifier::activated, this,
                    [this](const QString& taskId) {
                        showWindow();
                        emit openRequested(taskId);
                    });
        }
    }
    if (notifier_ != nullptr) {
        driver_->start(*notifier_, settings_.minutesBefore, turnedOnNow);
    }
}

void Reminders::applyBackground() {
    // The tray is asked last, so with the choice off or no window this neither asks it nor starts
    // the recheck timer.
    const bool wanted =
        settings_.keepRunningInBackground && window_ != nullptr && backgroundAvailable();
    if (!wanted) {
        background_.reset();
        // Nobody could bring a hidden window back once the tray icon has gone.
        if (window_ != nullptr && window_->isHidden()) {
            bringToFront(*window_);
        }
        return;
    }
    if (background_ == nullptr) {
        background_ = std::make_unique<BackgroundPresence>(*window_, appIcon());
        // The new presence is given no texts when made, and the next state change may be far off.
        refreshTexts();
    }
}

void Reminders::refreshTexts() {
    if (background_ != nullptr) {
        const core::CopyText copy = state_.copy();
        background_->setTexts(copy.t(QStringLiteral("trayOpen")),
                              copy.t(QStringLiteral("trayQuit")));
    }
}

void Reminders::showWindow() {
    if (window_ != nullptr) {
        bringToFront(*window_);
    }
}

}  // namespace mirelo::ui
