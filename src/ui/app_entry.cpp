/*
 * Makes the stores and the root widget for the host, and runs the PDF export without a window. The
 * arguments choose the data folder, the host hands the finished services back through AppServices,
 * and the root is then built around them.
 */
#include "ui/app_entry.h"

#include <QDir>

#include "clinic/clinic_services.h"
#include "clinic/secure_token_storage.h"
#include "core/file_preferences_store.h"
#include "report/headless_export.h"
#include "ui/app_root.h"
#include "ui/report_font_folder.h"

namespace mirelo::ui {

std::unique_ptr<core::PreferencesStore> createPreferencesStore(const QStringList& arguments) {
    const QString dataDir = core::FilePreferencesStore::resolveDataDir(arguments);
    // The folder is made right away; one that already exists counts as success. With no folder the
    // host gets null.
    if (dataDir.isEmpty() || !QDir().mkpath(dataDir)) {
        return nullptr;
    }
    return std::make_unique<core::FilePreferencesStore>(dataDir);
}

std::unique_ptr<core::TokenStore> createSecureTokenStore() {
    return std::make_unique<clinic::SecureTokenStorage>();
}

std::unique_ptr<PrintShareService> createPrintShareService() {
    return nullptr;
}

std::unique_ptr<QWidget> createAppRoot(const QStringList& arguments, const AppServices& services) {
    Q_UNUSED(arguments);
    // Has to exist before the root, whose setup takes pointers to its token store and gateways.
    auto clinic = std::make_unique<clinic::ClinicServices>(services.tokens);
    auto root = std::make_unique<AppRoot>(AppRootSetup{
        .preferences = services.preferences,
        .tokens = &clinic->tokens(),
        .clinic = &clinic->gateways(),
        .printShare = services.printShare,
        .defaultClinicBaseUrl = clinic->defaultBaseUrl(),
    });
    // Child objects go after the root's own members, so the gateways outlive the state.
    clinic.release()->setParent(root.get());
    return root;
}

int runHeadlessExport(const QStringList& arguments) {
    clinic::SecureTokenStorage tokens;
    const ReportFontFolder fonts;
    return report::runHeadlessExport(arguments, tokens, fonts.path());
}

}  // namespace mirelo::ui
