#include "ui/app_entry.h"

#include <QDir>

#include "clinic/clinic_base_url.h"
#include "core/file_preferences_store.h"
#include "report/headless_export.h"
#include "ui/app_root.h"
#include "ui/clinic_link_parts.h"
#include "ui/report_font_folder.h"
#include "ui/secure_token_plugin.h"

namespace mirelo::ui {

std::unique_ptr<core::PreferencesStore> createPreferencesStore(const QStringList& arguments) {
    const QString dataDir = core::FilePreferencesStore::resolveDataDir(arguments);
    if (dataDir.isEmpty() || !QDir().mkpath(dataDir)) {
        return nullptr;
    }
    return std::make_unique<core::FilePreferencesStore>(dataDir);
}

std::unique_ptr<core::TokenStore> createSecureTokenStore() {
    return std::make_unique<SecureTokenPlugin>();
}

std::unique_ptr<PrintShareService> createPrintShareService() {
    return nullptr;
}

std::unique_ptr<QWidget> createAppRoot(const QStringList& arguments, const AppServices& services) {
    Q_UNUSED(arguments);
    auto clinicParts = std::make_unique<ClinicLinkParts>(services.tokens);
    auto root = std::make_unique<AppRoot>(AppRootSetup{
        .preferences = services.preferences,
        .tokens = &clinicParts->tokens(),
        .clinic = &clinicParts->gateways(),
        .printShare = services.printShare,
        .defaultClinicBaseUrl = clinic::resolveClinicBaseUrl(),
    });
    // Child objects go after the root's own members, so the gateways outlive the state.
    clinicParts.release()->setParent(root.get());
    return root;
}

int runHeadlessExport(const QStringList& arguments) {
    SecureTokenPlugin tokens;
    const ReportFontFolder fonts;
    return report::runHeadlessExport(arguments, tokens, fonts.path());
}

}  // namespace mirelo::ui
