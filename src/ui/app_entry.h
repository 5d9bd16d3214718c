#pragma once

// The boundary between the host program and the app library: the host makes the QApplication,
// asks these factories for the native services, then calls the entry and shows what it returns.

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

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

// A finished PDF on its way to the platform, with what the platform's dialogs need.
struct PdfHandOff {
    // Any widget of the window the dialogs belong to; it may go away while they are open.
    QWidget* context = nullptr;
    // The language of the service's own texts.
    QString localeCode;
    QByteArray pdf;
    QString fileName;
    // Where the app keeps its own settings (the folder last saved to); empty: nothing is kept.
    QString settingsFolder;
    // Told the whole path after the file was saved.
    std::function<void(const QString& path)> saved;
};

// The hand-off could not be done, for a reason the person can act on: `messageKey` names the
// catalogue text that says which.
class HandOffError : public std::runtime_error {
  public:
    HandOffError(const QString& messageKey, const std::string& detail)
        : std::runtime_error(detail), messageKey(messageKey) {}
    QString messageKey;
};

// Hands finished PDF bytes to the platform. Each operation completes true when the document was
// handed on, false when the person cancelled, and throws when it could not be done.
class PrintShareService {
  public:
    virtual ~PrintShareService() = default;
    // Saves the exact bytes to a file the person picks, or prints them, as the person chooses.
    virtual QCoro::Task<bool> printPdf(PdfHandOff document) = 0;
    // Hands the file to the desktop (its PDF viewer, then mail or chat).
    virtual QCoro::Task<bool> sharePdf(PdfHandOff document) = 0;
};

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
