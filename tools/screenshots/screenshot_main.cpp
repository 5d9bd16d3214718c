// Renders the app's screens offscreen, in every language and at several window sizes, so they
// can be looked at without a display.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <utility>

#include "calm_shots.h"
#include "clinic_shots.h"
#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/session_preferences_store.h"
#include "core/standby_token_store.h"
#include "host/host_session.h"
#include "host/host_window.h"
#include "kit_sheet.h"
#include "long_text_shots.h"
#include "progress_shots.h"
#include "routine_shots.h"
#include "settings_shots.h"
#include "store_shots.h"
#include "today_shots.h"
#include "too_large_shots.h"
#include "tools_shots.h"
#include "ui/app/app_entry.h"
#include "ui/app/app_root.h"
#include "ui/app/loading_screen.h"
#include "ui/home/home_tabs.h"
#include "ui/home/mirelo_home.h"
#include "ui/onboarding/clinic_notice.h"
#include "ui/onboarding/welcome_page.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/language_menu_button.h"
#include "ui/widgets/navigation_bar.h"
#include "ui/widgets/snack_host.h"
#include "wellbeing_shots.h"

namespace {

using mirelo::ui::AppRoot;

// A window size in device-independent pixels. Both numbers matter beyond the resize: the width
// decides which extra shots are taken, and the height can change the file name in shotName().
struct WindowSize {
    int width;
    int height;
};

// The window's own size, then narrower ones, down to the smallest the window allows.
constexpr WindowSize kSizes[] = {{1280, 720}, {800, 720}, {600, 900}, {600, 480}};
const QStringList kLanguages = {QStringLiteral("pt"), QStringLiteral("en"), QStringLiteral("es"),
                                QStringLiteral("fr")};

// Lets queued work finish before the next look at the widgets. processEvents() does not run
// deferred deletions when it is called outside a running event loop, so those are sent by hand;
// otherwise widgets closed with deleteLater() would stay alive. Three rounds are made because
// handling one event may post another.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Writes widgets as PNG files into one folder and remembers whether a write failed. A failure does
// not stop the run: the remaining pictures are still made, and main() turns failed() into the exit
// code.
class Shooter {
  public:
    explicit Shooter(QDir output) : output_(std::move(output)) {}

    // Settles first, so that a click or state change made just before the call is visible in the
    // picture. An existing file of the same name is overwritten, so names have to be unique within
    // a run.
    void save(QWidget& widget, const QString& name) {
        settle();
        const QString path = output_.filePath(name + QStringLiteral(".png"));
        if (!widget.grab().save(path)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            failed_ = true;
        }
    }

    // The whole length of a scrolling screen, as if the window were tall enough.
    void saveFullLength(QWidget& window, AppRoot& root, const QString& name) {
        // The size is kept so that later shots are taken at the size the caller chose.
        const QSize before = window.size();
        auto* area = qobject_cast<QScrollArea*>(root.currentScreen());
        if (area == nullptr || area->widget() == nullptr) {
            return;
        }
        settle();
        // heightForWidth() gives a negative number when the content has no height that depends on
        // its width, and the window then keeps its height. The window never shrinks either: at
        // 1280 × 720, content 1900 px tall gives 1280 × 1900, and content 400 px tall stays at
        // 720.
        const int tall = area->widget()->heightForWidth(before.width());
        window.resize(before.width(), qMax(before.height(), tall > 0 ? tall : before.height()));
        save(window, name);
        window.resize(before);
    }

    bool failed() const { return failed_; }

  private:
    QDir output_;
    bool failed_ = false;
};

QString shotName(const QString& screen, const QString& language, const WindowSize& size) {
    // Two sizes share the width 600, so the width alone would make the second picture overwrite
    // the first. The lower one carries its height too: "welcome-pt-600" for 600 × 900 and
    // "welcome-pt-600x480" for 600 × 480.
    if (size.height < 720) {
        return QStringLiteral("%1-%2-%3x%4").arg(screen, language).arg(size.width).arg(size.height);
    }
    return QStringLiteral("%1-%2-%3").arg(screen, language).arg(size.width);
}

// The app as the program starts it: in its host window, over a fresh data folder.
void renderLanguage(Shooter& shooter, const QString& language, const WindowSize& size) {
    // Declared before the session, so it is destroyed after it: the folder is removed only once
    // the app that uses it is gone.
    QTemporaryDir dataDir;
    mirelo::host::HostSession session(
        mirelo::host::AppFactories{
            .preferences = mirelo::ui::createPreferencesStore,
            .secureTokens =
                [](const QStringList&) {
                    return std::make_unique<mirelo::core::StandbyTokenStore>();
                },
            .root = mirelo::ui::createAppRoot,
        },
        [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });
    if (!session.start({QStringLiteral("--data-dir"), dataDir.path()})) {
        return;
    }
    QWidget& window = *session.window();
    window.resize(size.width, size.height);
    auto* found = window.findChild<AppRoot*>();
    // Loading goes on in the event loop, so events are run until the root reports that it is done.
    // The screens and the state are used only after that.
    while (!found->isLoaded()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    settle();
    AppRoot& root = *found;
    mirelo::core::AppState& state = root.state();
    // The language is changed through the state, as the running app does it. The task is started
    // without being awaited, and settle() then gives it and the screens the event turns they need.
    mirelo::core::startDetached(state.setLocale(language), "setLocale");
    settle();
    // The full-length, menu and snack shots are made at 1280 px only, once for each language.
    const bool wide = size.width == kSizes[0].width;

    shooter.save(window, shotName(QStringLiteral("welcome"), language, size));
    auto* welcome = qobject_cast<mirelo::ui::WelcomePage*>(root.currentScreen());
    welcome->showClinicNotice();
    settle();
    // The notice is looked up as a child of the window and saved by itself. It is closed again so
    // that it does not cover the shots that follow.
    if (auto* notice = window.findChild<mirelo::ui::ClinicNotice*>()) {
        shooter.save(*notice, shotName(QStringLiteral("welcome-notice"), language, size));
        notice->close();
        settle();
    }
    if (wide) {
        shooter.saveFullLength(window, root,
                               shotName(QStringLiteral("welcome-full"), language, size));
        // popup() returns at once, while exec() would hold the run until somebody closed the menu.
        // The menu is a window of its own, so it is grabbed itself and not through the app's
        // window.
        QMenu* menu = welcome->languageButton()->languageMenu();
        menu->popup(QPoint(0, 0));
        shooter.save(*menu, shotName(QStringLiteral("welcome-menu"), language, size));
        menu->hide();
    }

    // From here the flow moves on from the welcome to the privacy screen and then to the home.
    // Each screen has to be saved before the step that replaces it, and `welcome` is not used
    // after this point.
    mirelo::core::startDetached(state.completeWelcome(), "completeWelcome");
    settle();
    shooter.save(window, shotName(QStringLiteral("privacy"), language, size));
    if (wide) {
        shooter.saveFullLength(window, root,
                               shotName(QStringLiteral("privacy-full"), language, size));
    }

    mirelo::core::startDetached(state.acceptPrivacy(), "acceptPrivacy");
    settle();
    // Accepting the privacy text is what makes the home the current screen, so the cast has to
    // come after that step and its settle().
    auto* home = qobject_cast<mirelo::ui::MireloHome*>(root.currentScreen());
    for (std::size_t i = 0; i < mirelo::ui::homeTabs().size(); ++i) {
        // The tabs are changed by clicking the navigation bar, so its selected destination changes
        // along with the page.
        home->navigationBar()->destination(static_cast<int>(i))->click();
        // The first three characters of the object name are dropped and the rest is lowercased for
        // the file name: a name such as "tabCalm" would give "home-calm".
        const QString tab = QString::fromLatin1(mirelo::ui::homeTabs()[i].objectName).mid(3);
        shooter.save(window, shotName(QStringLiteral("home-") + tab.toLower(), language, size));
    }
    if (wide) {
        mirelo::ui::showAppSnack(home->tabScreen(0), state.copy().t(QStringLiteral("taskSaved")));
        shooter.save(window, shotName(QStringLiteral("home-snack"), language, size));
        QMenu* menu = home->findChild<mirelo::ui::LanguageMenuButton*>()->languageMenu();
        menu->popup(QPoint(0, 0));
        shooter.save(*menu, shotName(QStringLiteral("home-menu"), language, size));
        menu->hide();
    }
    // Adds this run's language and size to each name, so the shared functions below pass only the
    // name of the screen.
    const SaveShot saveShot = [&](QWidget& widget, const QString& screen) {
        shooter.save(widget, shotName(screen, language, size));
    };
    shootRoutineScreens(root, *home, saveShot, wide);
    shootCalmScreens(root, *home, saveShot);
    // The check-in last: it fills the document with a year of check-ins.
    if (size.width != kSizes[1].width) {
        // kSizes[1] is the 800 px width, so the check-in is shown at 1280 × 720, 600 × 900 and 600
        // × 480.
        shootCheckIn(root, *home, saveShot);
    }
}

}  // namespace

// Takes an output folder and, after it, the name of one group. Returns 1 when the folder cannot be
// created or a picture cannot be written, and 0 otherwise.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Fusion is drawn by Qt itself, so the controls do not take on the native style of the machine
    // that renders them.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString outputPath =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screenshots");
    QDir output(outputPath);
    // mkpath(".") creates the folder itself together with any missing parents, and succeeds when
    // it is already there.
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "Cannot create %s\n", qPrintable(outputPath));
        return 1;
    }
    Shooter shooter(output);
    // A second argument renders only that group of screens ("progress").
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // Unlike the one in renderLanguage(), this adds nothing to the name: the groups put language
    // and width into their names themselves.
    const SaveShot saveShot = [&shooter](QWidget& widget, const QString& name) {
        shooter.save(widget, name);
    };
    // The groups that can be asked for by name. "store" and "calm" are rendered only that way, as
    // the full run below calls neither function. A name that is not in this table, "today" for
    // example, matches nothing and leads to the full run.
    const std::pair<const char*, void (*)(const SaveShot&)> groups[] = {
        {"clinic", &renderClinicShots},        {"progress", &renderProgressShots},
        {"longtext", &renderLongTextShots},    {"calm", &renderCalmShots},
        {"dialogs", &renderSystemDialogShots}, {"store", &renderStoreShots},
        {"settings", &renderSettingsShots},    {"toolarge", &renderTooLargeShots},
    };
    for (const auto& [name, render] : groups) {
        if (only == QLatin1String(name)) {
            render(saveShot);
            return shooter.failed() ? 1 : 0;
        }
    }
    {
        mirelo::ui::LoadingScreen loading;
        // The loading screen stands here without an AppRoot around it, so the theme is applied
        // explicitly before it is shown.
        mirelo::ui::applyOrvaneTheme(mirelo::ui::buildOrvaneTheme());
        loading.resize(kSizes[0].width, kSizes[0].height);
        loading.show();
        shooter.save(loading, QStringLiteral("loading-1280"));
    }
    {
        // The root keeps a pointer to these preferences and the kit is built from the root's state
        // and assets. The order of declaration makes them go in reverse: kit, root, preferences.
        mirelo::core::SessionPreferencesStore preferences;
        AppRoot root({.preferences = &preferences});
        mirelo::core::startDetached(root.state().setLocale(QStringLiteral("en")), "setLocale");
        settle();
        std::unique_ptr<QWidget> kit(buildKitSheet(root.state(), root.scope().assets));
        mirelo::ui::applyOrvaneTheme(mirelo::ui::buildOrvaneTheme());
        kit->resize(kSizes[0].width, 900);
        kit->show();
        shooter.save(*kit, QStringLiteral("kit-1280"));
        auto* sheet = new mirelo::ui::BottomSheet(kit.get());
        sheet->body()->addWidget(new QLabel(QStringLiteral("Breathe slowly")));
        sheet->body()->addWidget(
            mirelo::ui::makeButton(mirelo::ui::ButtonKind::filled, QStringLiteral("Close")));
        sheet->open();
        shooter.save(*sheet, QStringLiteral("kit-sheet-1280"));
        // Deleted while its parent still lives, which takes it off the kit's list of children, so
        // the kit does not delete it a second time.
        delete sheet;
    }
    // Four languages at four sizes make 16 separate starts of the app, each with its own data
    // folder, so no run sees the choices of the one before.
    for (const QString& language : kLanguages) {
        for (const WindowSize& size : kSizes) {
            renderLanguage(shooter, language, size);
        }
    }
    renderTodayShots(
        [&shooter](QWidget& widget, const QString& name) { shooter.save(widget, name); });
    renderProgressShots(
        [&shooter](QWidget& widget, const QString& name) { shooter.save(widget, name); });
    renderToolsShots(
        [&shooter](QWidget& widget, const QString& name) { shooter.save(widget, name); });
    renderSystemDialogShots(
        [&shooter](QWidget& widget, const QString& name) { shooter.save(widget, name); });
    renderSettingsShots(
        [&shooter](QWidget& widget, const QString& name) { shooter.save(widget, name); });
    renderClinicShots(
        [&shooter](QWidget& widget, const QString& name) { shooter.save(widget, name); });
    renderLongTextShots(
        [&shooter](QWidget& widget, const QString& name) { shooter.save(widget, name); });
    renderTooLargeShots(saveShot);
    std::printf("Screenshots in %s\n", qPrintable(output.absolutePath()));
    return shooter.failed() ? 1 : 0;
}
