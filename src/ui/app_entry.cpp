#include "ui/app_entry.h"

#include <QDir>

#include "core/file_preferences_store.h"
#include "core/standby_token_store.h"
#include "mirelo/build_config.h"
#include "ui/app_root.h"

namespace mirelo::ui {

std::unique_ptr<core::PreferencesStore> createPreferencesStore(const QStringList& arguments) {
    const QString dataDir = core::FilePreferencesStore::resolveDataDir(arguments);
    if (dataDir.isEmpty() || !QDir().mkpath(dataDir)) {
        return nullptr;
    }
    return std::make_unique<core::FilePreferencesStore>(dataDir);
}

std::unique_ptr<core::TokenStore> createSecureTokenStore() {
    return std::make_unique<core::StandbyTokenStore>();
}

std::unique_ptr<PrintShareService> createPrintShareService() {
    return nullptr;
}

std::unique_ptr<QWidget> createAppRoot(const QStringList& arguments, const AppServices& services) {
    Q_UNUSED(arguments);
    return std::make_unique<AppRoot>(AppRootSetup{
        .preferences = services.preferences,
        .tokens = services.tokens,
        .printShare = services.printShare,
        .defaultClinicBaseUrl = QString::fromLatin1(config::kDefaultClinicBaseUrl),
    });
}

}  // namespace mirelo::ui
