/*
 * Runs the app's one state from loading to the screen it calls for. The constructor wires the
 * services, shows the loading screen and starts boot, which waits for the saved state and then
 * puts up the first real screen. From then on a change of the state queues a rebuild, which
 * applies language and theme and swaps the screen only when the state's flags ask for another one.
 * Screens hold the state by reference, so the order of members and the destructor keep the state
 * alive longer than they are.
 */
#include "ui/app/app_root.h"

#include <QStackedLayout>
#include <QTimer>
#include <QtDebug>

#include "core/app_localizations.h"
#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/session_preferences_store.h"
#include "core/standby_token_store.h"
#include "core/state_copies.h"
#include "ui/app/loading_screen.h"
#include "ui/data/data_damage_notice.h"
#include "ui/home/mirelo_home.h"
#include "ui/onboarding/privacy_consent_page.h"
#include "ui/onboarding/welcome_page.h"
#include "ui/theme/button_key_activation.h"
#include "ui/theme/keyboard_focus_marker.h"
#include "ui/theme/opener_tracker.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/wheel_focus_guard.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

// A fallback is made only when nothing was given. It is kept in `owned`, which must outlive the
// returned reference.
template <typename Store, typename Fallback>
Store& orFallback(Store* given, std::unique_ptr<Store>& owned) {
    if (given != nullptr) {
        return *given;
    }
    owned = std::make_unique<Fallback>();
    return *owned;
}

}  // namespace

// Members are initialised in the order the header declares them, whatever is written here. The
// state's initialiser fills the two owned stores and takes the clock and copies, so those members
// must stay declared before it, and the reminders and scope after it.
AppRoot::AppRoot(const AppRootSetup& setup, QWidget* parent)
    : QWidget(parent),
      copies_(setup.copiesFolder.isEmpty()
                  ? nullptr
                  : std::make_unique<core::StateCopies>(setup.copiesFolder)),
      assets_(setup.assetRoot),
      state_(std::make_unique<core::AppState>(core::AppStateServices{
          .preferences = orFallback<core::PreferencesStore, core::SessionPreferencesStore>(
              setup.preferences, ownPreferences_),
          .tokens = orFallback<core::TokenStore, core::StandbyTokenStore>(setup.tokens, ownTokens_),
          .clock = setup.clock != nullptr ? *setup.clock : systemClock_,
          .clinic = setup.clinic,
          .defaultClinicBaseUrl = setup.defaultClinicBaseUrl,
          .copies = copies_.get(),
      })),
      reminders_(
          setup.reminderNotifiers
              ? std::make_unique<Reminders>(
                    *state_, setup.clock != nullptr ? *setup.clock : systemClock_,
                    Reminders::Setup{
                        .dataDir = setup.preferences != nullptr ? setup.dataFolder : QString(),
                        .notifiers = setup.reminderNotifiers,
                        .program = setup.program,
                        .programArguments = setup.programArguments,
                        .programInstalled = setup.programInstalled,
                    })
              : nullptr),
      scope_{*state_, assets_, setup.printShare, setup.dataFolder, &reportFonts_, reminders_.get()},
      stack_(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("appRoot"));
    setMinimumSize(kMinimumSize);
    if (setup.preferences == nullptr) {
        state_->setStorageHealth(core::StorageHealth::MemoryOnly);
    }
    setWindowTitle(QString::fromLatin1(LoadingScreen::kBrandText));
    setStyleRole(*this, "page");
    applyOrvaneTheme(buildOrvaneTheme());
    new SnackHost(*this);
    new PageStack(*stack_);
    new KeyboardFocusMarker(this);
    new ButtonKeyActivation(this);
    new WheelFocusGuard(this);
    new OpenerTracker(this);

    if (reminders_ != nullptr) {
        connect(reminders_.get(), &Reminders::openRequested, this, &AppRoot::showToday);
    }
    current_ = new LoadingScreen(this);
    stack_->addWidget(current_);
    // Comes last because boot starts running inside this call, up to its first suspension, and
    // relies on the stack and the loading screen being in place.
    core::startDetached(boot(), "load");
}

AppRoot::~AppRoot() {
    // The screens hold the state by reference: they go first.
    delete stack_;
    // Deleting a layout leaves its widgets alive, so they are deleted here. Left to QWidget's own
    // destructor they would go only after the members, the state among them, were destroyed.
    // Direct children are enough, as each takes its descendants along.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

QCoro::Task<> AppRoot::boot() {
    // The root can be destroyed while the load is suspended, so no member may be touched after the
    // wait until this pointer has been checked.
    const QPointer<AppRoot> self(this);
    try {
        co_await state_->load();
    } catch (const std::exception& error) {
        // Reading never throws: a damaged or unreadable file is dealt with inside load. What
        // fails here is the save that ends it.
        qWarning("The state could not be saved (%s); the app goes on.", error.what());
    } catch (...) {
        qWarning("The state could not be saved; the app goes on.");
    }
    if (self == nullptr) {
        co_return;
    }
    // Connected only after loading, so changes made during the load cannot replace the loading
    // screen early. The first rebuild is called directly, not queued, so that the screen is there
    // when loaded() goes out.
    connect(state_.get(), &core::AppState::changed, this, &AppRoot::scheduleRebuild);
    rebuild();
    emit loaded();
    if (state_->startDamage()) {
        core::startDetached(showDataDamageNotice(this, scope_), "dataDamageNotice");
    }
    if (reminders_ != nullptr) {
        // After the first screen has been drawn: reminders never slow the start down.
        QTimer::singleShot(0, this, [this] { reminders_->start(*window()); });
    }
}

void AppRoot::showToday(const QString& taskId) {
    if (auto* stack = findChild<PageStack*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Each pop must take the top page off, or this loop would not end. Open pages would
        // otherwise cover the task.
        while (FullPage* page = stack->top()) {
            stack->pop(page);
        }
    }
    // While the welcome or privacy screen is up there is no home to show, and the request is
    // dropped.
    if (auto* home = qobject_cast<MireloHome*>(current_.data())) {
        home->revealTodayTask(taskId);
    }
}

// Screens change in the next turn of the event loop, never inside the click that changed the
// state, so the widget that was clicked is not deleted under its own signal.
void AppRoot::scheduleRebuild() {
    // Several changes in one turn of the event loop share one rebuild: three signals queue a
    // single call.
    if (!rebuildPending_) {
        rebuildPending_ = true;
        QMetaObject::invokeMethod(this, &AppRoot::rebuild, Qt::QueuedConnection);
    }
}

void AppRoot::applyLocale() {
    const QLocale locale = core::AppLocalizations::localeForCode(state_->localeCode());
    // The first call must go through even when the locale equals the default-constructed
    // `appliedLocale_`. It does, because `screen_` is still `loading` until the first rebuild
    // ends.
    if (isLoaded() && locale == appliedLocale_) {
        return;
    }
    appliedLocale_ = locale;
    QLocale::setDefault(locale);
    setLocale(locale);
    if (!translator_.apply(locale)) {
        qWarning("No toolkit translation found for %s", qPrintable(locale.name()));
    }
}

// The order matters: while the welcome is not completed it wins, even if privacy was already
// accepted. `loading` is never returned, so the app cannot fall back to it.
AppRoot::Screen AppRoot::wantedScreen() const {
    if (!state_->welcomeCompleted()) {
        return Screen::welcome;
    }
    if (!state_->privacyAccepted()) {
        return Screen::privacy;
    }
    return Screen::home;
}

QWidget* AppRoot::createScreen(Screen screen) {
    switch (screen) {
        case Screen::welcome:
            return new WelcomePage(scope_, this);
        case Screen::privacy:
            return new PrivacyConsentPage(scope_, this);
        case Screen::home:
        case Screen::loading:
            break;
    }
    return new MireloHome(scope_, this);
}

void AppRoot::rebuild() {
    // Cleared first, so a change signalled during this rebuild queues another one instead of being
    // lost.
    rebuildPending_ = false;
    applyLocale();
    applyOrvaneTheme(buildOrvaneTheme());
    const Screen wanted = wantedScreen();
    // Most state changes end here, which keeps the current screen and whatever the person was
    // doing in it. On a first start the screens go from loading to welcome, privacy and home, one
    // swap each.
    if (wanted == screen_) {
        return;
    }
    QWidget* next = createScreen(wanted);
    stack_->addWidget(next);
    stack_->setCurrentWidget(next);
    if (current_ != nullptr) {
        stack_->removeWidget(current_);
        // Deferred, since code of the old screen may still be running further up the stack.
        current_->deleteLater();
    }
    current_ = next;
    screen_ = wanted;
}

}  // namespace mirelo::ui
