#pragma once

// The boundary between the host program and the app library: the host makes the QApplication,
// asks these factories for the native services, then calls the entry and shows what it returns.

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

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

// Hands finished PDF bytes to the platform: the print dialog, or a save/share target.
class PrintShareService {
  public:
    virtual ~PrintShareService() = default;
    // True when the document was printed (false when the user cancelled).
    virtual QCoro::Task<bool> printPdf(QByteArray pdf, QString fileName) = 0;
    // True when the document was handed on (false when the user cancelled).
    virtual QCoro::Task<bool> sharePdf(QByteArray pdf, QString fileName) = 0;
};

// The native services the host registered; any of them may be missing.
struct AppServices {
    core::PreferencesStore* preferences = nullptr;
    core::TokenStore* tokens = nullptr;
    PrintShareService* printShare = nullptr;
};

// Plug-in factories. Each throws (or returns null) when the service cannot be made; the host then
// prints one line on standard error and goes on. The print and share service has no factory
// yet: the app goes without it.
MIRELO_APP_EXPORT std::unique_ptr<core::PreferencesStore> createPreferencesStore(
    const QStringList& arguments);
MIRELO_APP_EXPORT std::unique_ptr<core::TokenStore> createSecureTokenStore();

// The app's entry: the root widget (loading screen, then the app proper). `arguments` are the
// command-line arguments in UTF-8 without the program path. The host puts the widget in its
// window and shows the window once the app's first frame is ready.
MIRELO_APP_EXPORT std::unique_ptr<QWidget> createAppRoot(const QStringList& arguments,
                                                         const AppServices& services);

// `--export-pdf FILE [--data-dir DIR]`: loads the saved data as the app does, writes the progress
// report to FILE and returns the exit code, without a window. Needs a QCoreApplication.
MIRELO_APP_EXPORT int runHeadlessExport(const QStringList& arguments);

}  // namespace mirelo::ui
