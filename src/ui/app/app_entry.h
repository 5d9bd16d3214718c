#pragma once

// The boundary between the host program and the app library: the host makes the QApplication,
// asks these factories for the native services, then calls the entry and shows what it returns.

#include <qcoro/qcorotask.h>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "ui/print_share/print_share_service.h"

#if defined(MIRELO_APP_LIBRARY)
#define MIRELO_APP_EXPORT Q_DECL_EXPORT
#else
#define MIRELO_APP_EXPORT Q_DECL_IMPORT
#endif

class QWidget;

namespace mirelo::core {
class PreferencesStore;
class TokenStore;
}  // namespace mirelo::core

namespace mirelo::ui {

// The native services the host registered; any of them may be missing.
struct AppServices {
    core::PreferencesStore* preferences = nullptr;
    core::TokenStore* tokens = nullptr;
    PrintShareService* printShare = nullptr;
};

// Plug-in factories. Each throws (or returns null) when the service cannot be made; the host then
// prints one line on standard error and goes on.
MIRELO_APP_EXPORT std::unique_ptr<core::PreferencesStore> createPreferencesStore(
    const QStringList& arguments);
// The secret store's entry for the data folder the arguments name (see FolderTokenKey).
MIRELO_APP_EXPORT std::unique_ptr<core::TokenStore> createSecureTokenStore(
    const QStringList& arguments);
// The desktop's save, print and share; what it writes for sharing is deleted when it goes.
MIRELO_APP_EXPORT std::unique_ptr<PrintShareService> createPrintShareService();

// The app's entry: the root widget (loading screen, then the app proper). `arguments` are the
// command-line arguments in UTF-8 without the program path. The host puts the widget in its
// window and shows the window once the app's first frame is ready.
MIRELO_APP_EXPORT std::unique_ptr<QWidget> createAppRoot(const QStringList& arguments,
                                                         const AppServices& services);

// Before the program ends: nothing new is sent to the clinic, and an upload under way finishes
// the item in flight (within its request limit) and saves; then `done` runs. At once when `root`
// is not the app's root.
MIRELO_APP_EXPORT void finishBeforeQuit(QWidget& root, std::function<void()> done);

// The data folder the arguments name (`--data-dir`, MIRELO_DATA_DIR, else the default one).
MIRELO_APP_EXPORT QString dataFolderFor(const QStringList& arguments);

// `--export-pdf FILE [--data-dir DIR]`: loads the saved data as the app does, writes the progress
// report to FILE and returns the exit code, without a window. Needs a QCoreApplication.
MIRELO_APP_EXPORT int runHeadlessExport(const QStringList& arguments);
// `--backup FILE` or `--restore FILE`, without a window; returns the exit code.
MIRELO_APP_EXPORT int runBackupCommand(const QStringList& arguments);

}  // namespace mirelo::ui
