#include "clinic/http_exchange_loader.h"

#include <QPluginLoader>
#include <QStringList>

#include "core/load_on_first_use.h"

namespace mirelo::clinic {
namespace {

HttpExchangeFactory* loadFactory() {
#ifdef MIRELO_HTTP_PLUGIN_BUILD_DIR
    const QStringList folders =
        core::loadOnFirstUseFolders(QStringLiteral(MIRELO_HTTP_PLUGIN_BUILD_DIR));
#else
    const QStringList folders = core::loadOnFirstUseFolders(QString());
#endif
    for (const QString& folder : folders) {
        // The loader finds the platform's file name; the library stays loaded once it is.
        QPluginLoader loader(folder + QStringLiteral("/mirelo_http"));
        if (auto* factory = qobject_cast<HttpExchangeFactory*>(loader.instance())) {
            return factory;
        }
    }
    qWarning("The clinic's HTTP plug-in (mirelo_http) was not found beside the program.");
    return nullptr;
}

}  // namespace

std::unique_ptr<HttpExchange> newHttpExchange() {
    static HttpExchangeFactory* const factory = loadFactory();
    return factory != nullptr ? factory->create() : nullptr;
}

}  // namespace mirelo::clinic
