#pragma once

#include <qcoro/qcorotask.h>
#include <QLocale>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/clock.h"
#include "ui/app/toolkit_translator.h"
#include "ui/app_scope.h"
#include "ui/reminders/reminders.h"
#include "ui/report/report_font_folder.h"
#include "ui/theme/app_assets.h"

class QStackedLayout;

namespace mirelo::core {
class AppState;
class ClinicGatewayFactory;
class PreferencesStore;
class StateCopies;
class TokenStore;
}  // namespace mirelo::core

namespace mirelo::ui {

class MireloHome;
class PrintShareService;
class WelcomePage;

// What the root is built from. Missing stores are replaced by ones that keep data for this run
// only (and a missing preferences store is shown as such); the clock defaults to the system
// clock.
struct AppRootSetup {
    core::PreferencesStore* preferences = nullptr;
    core::TokenStore* tokens = nullptr;
    core::ClinicGatewayFactory* clinic = nullptr;
    PrintShareService* printShare = nullptr;
    const core::Clock* clock = nullptr;
    QString assetRoot = QString::fromLatin1(AppAssets::kBundledRoot);
    QString defaultClinicBaseUrl;
    // The data folder the preferences store was asked for, named in the notices.
    QString dataFolder;
    // Where automatic copies of the data are kept; empty keeps none.
    QString copiesFolder;
    // The desktop's notifications for reminders; without it the app offers none.
    ReminderNotifierFactory reminderNotifiers;
    // What starting with the computer runs: this program and the arguments that matter.
    QString program;
    QStringList programArguments;
    // Whether that program runs from an installation, which the autostart entry then follows.
    bool programInstalled = false;
};

// The app itself: owns the one AppState, shows the loading screen until the saved state has
// loaded, then the first screen the state calls for, and follows every change of the state
// (first-start flags, language).
class AppRoot : public QWidget {
    Q_OBJECT

  public:
    enum class Screen { loading, welcome, privacy, home };
    // The smallest window every screen stays usable in; the window that holds the root keeps it.
    static constexpr QSize kMinimumSize{600, 480};

    explicit AppRoot(const AppRootSetup& setup, QWidget* parent = nullptr);
    ~AppRoot() override;

    core::AppState& state() const { return *state_; }
    const AppScope& scope() const { return scope_; }
    Screen screen() const { return screen_; }
    QWidget* currentScreen() const { return current_; }
    bool isLoaded() const { return screen_ != Screen::loading; }
    // None where the app offers no reminders.
    Reminders* reminders() const { return reminders_.get(); }

  signals:
    // The first screen after loading is in place.
    void loaded();

  private:
    QCoro::Task<> boot();
    // Today, at the task a reminder was about when there is one.
    void showToday(const QString& taskId);
    void scheduleRebuild();
    void rebuild();
    void applyLocale();
    Screen wantedScreen() const;
    QWidget* createScreen(Screen screen);

    // Declared before the state so that they outlive it.
    std::unique_ptr<core::PreferencesStore> ownPreferences_;
    std::unique_ptr<core::TokenStore> ownTokens_;
    std::unique_ptr<core::StateCopies> copies_;
    core::SystemClock systemClock_;
    AppAssets assets_;
    ReportFontFolder reportFonts_;
    std::unique_ptr<core::AppState> state_;
    std::unique_ptr<Reminders> reminders_;
    AppScope scope_;
    ToolkitTranslator translator_;
    QLocale appliedLocale_;
    QStackedLayout* stack_;
    QPointer<QWidget> current_;
    Screen screen_ = Screen::loading;
    bool rebuildPending_ = false;
};

}  // namespace mirelo::ui
