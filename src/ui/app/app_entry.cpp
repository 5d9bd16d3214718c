/*
 * Turns the command-line arguments into the native services and the root widget that the host asks
 * for, and runs the commands that work without a window. The data folder is resolved afresh from
 * the arguments wherever it is needed, so the preferences, the secret entry and the root agree
 * only as long as they get the same arguments. The host makes the stores first, passes them to the
 * root through AppServices and keeps owning them. On the way out, finishBeforeQuit lets the root's
 * state finish its uploads before the program ends.
 */
#include "ui/app/app_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

#include "clinic/clinic_services.h"
#include "clinic/secure_token_storage.h"
#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/file_preferences_store.h"
#include "core/folder_token_key.h"
#include "core/program_layout.h"
#include "report/headless_export.h"
#include "ui/app/app_root.h"
#include "ui/data/headless_backup.h"
#include "ui/print_share/desktop_print_share_service.h"
#include "ui/reminders/desktop_notifier.h"
#include "ui/report/report_font_folder.h"
#include "ui/report/report_writer_loader.h"

namespace mirelo::ui {

std::unique_ptr<core::PreferencesStore> createPreferencesStore(const QStringList& arguments) {
    const QString dataDir = core::FilePreferencesStore::resolveDataDir(arguments);
    if (dataDir.isEmpty()) {
        throw std::runtime_error("no data folder could be found");
    }
    const QFileInfo folder(dataDir);
    // Only a path that exists and is something else, such as a plain file, is refused here. A
    // folder that is still missing passes.
    if (folder.exists() && !folder.isDir()) {
        throw std::runtime_error(QStringLiteral("%1 is not a folder")
                                     .arg(QDir::toNativeSeparators(dataDir))
                                     .toStdString());
    }
    // The store makes the folder, user-only, with the first save; a folder it cannot make or
    // write is shown to the person then.
    return std::make_unique<core::FilePreferencesStore>(dataDir);
}

namespace {

// The key depends on the chosen data folder and on the platform's default location, so the app and
// the PDF export must both derive it here to reach the same entry.
core::FolderTokenKey tokenKeyFor(const QStringList& arguments) {
    return core::FolderTokenKey::forFolder(
        core::FilePreferencesStore::resolveDataDir(arguments),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

}  // namespace

std::unique_ptr<core::TokenStore> createSecureTokenStore(const QStringList& arguments) {
    return std::make_unique<clinic::SecureTokenStorage>(tokenKeyFor(arguments));
}

QString dataFolderFor(const QStringList& arguments) {
    return core::FilePreferencesStore::resolveDataDir(arguments);
}

void finishBeforeQuit(QWidget& root, std::function<void()> done) {
    auto* app = qobject_cast<AppRoot*>(&root);
    if (app == nullptr) {
        done();
        return;
    }
    // The lambda captures nothing: a coroutine's parameters live in its own frame, while captures
    // would die with the temporary lambda at the first suspension. The state is passed by
    // reference, so the root has to stay alive until `finished` runs.
    core::startDetached(
        [](core::AppState& state, std::function<void()> finished) -> QCoro::Task<> {
            try {
                co_await state.finishUploadsForQuit();
            } catch (...) {
                // Ending the program matters more than the reason it could not wait.
            }
            finished();
        }(app->state(), std::move(done)),
        "finishing before quitting");
}

std::unique_ptr<PrintShareService> createPrintShareService() {
    return std::make_unique<DesktopPrintShareService>();
}

namespace {

// A data folder named on the command line goes with the program when it starts by itself.
QStringList relaunchArguments(const QStringList& arguments) {
    // With `--data-dir data` started from /home/ana this gives `--data-dir /home/ana/data`,
    // because a later start may have another working directory. A flag that comes last, with no
    // value after it, gives an empty list.
    const qsizetype flag = arguments.indexOf(QStringLiteral("--data-dir"));
    if (flag < 0 || flag + 1 >= arguments.size()) {
        return {};
    }
    return {arguments.at(flag), QFileInfo(arguments.at(flag + 1)).absoluteFilePath()};
}

}  // namespace

std::unique_ptr<QWidget> createAppRoot(const QStringList& arguments, const AppServices& services) {
    // Made before the root, since the setup points into it. The root gets the token store that
    // this object offers, not the host's pointer directly.
    auto clinic = std::make_unique<clinic::ClinicServices>(services.tokens);
    auto root = std::make_unique<AppRoot>(AppRootSetup{
        .preferences = services.preferences,
        .tokens = &clinic->tokens(),
        .clinic = &clinic->gateways(),
        .printShare = services.printShare,
        .defaultClinicBaseUrl = clinic->defaultBaseUrl(),
        .dataFolder = core::FilePreferencesStore::resolveDataDir(arguments),
        .copiesFolder = services.preferences != nullptr
                            ? core::FilePreferencesStore::resolveDataDir(arguments)
                            : QString(),
        .reminderNotifiers = createDesktopNotifier,
        .program = QCoreApplication::applicationFilePath(),
        .programArguments = relaunchArguments(arguments),
        .programInstalled = core::ProgramLayout::ofThisProgram().isInstalled(),
    });
    // Child objects go after the root's own members, so the gateways outlive the state.
    clinic.release()->setParent(root.get());
    return root;
}

int runBackupCommand(const QStringList& arguments) {
    clinic::SecureTokenStorage tokens;
    return runHeadlessBackup(arguments, tokens);
}

int runHeadlessExport(const QStringList& arguments) {
    // These locals must live through the whole call below, which uses the store and the font path.
    clinic::SecureTokenStorage tokens(tokenKeyFor(arguments));
    ReportFontFolder fonts;
    return report::runHeadlessExport(arguments, tokens, progressReportWriter(), fonts.path());
}

}  // namespace mirelo::ui
