/*
 * Gets the factory out of the HTTP plug-in once per process and makes a new client from it on each
 * call.
 */
#include "clinic/http_exchange_loader.h"

#include "core/load_on_first_use.h"

// Programs built elsewhere look beside themselves and in the installation only.
#ifndef MIRELO_HTTP_PLUGIN_BUILD_DIR
#define MIRELO_HTTP_PLUGIN_BUILD_DIR ""
#endif

namespace mirelo::clinic {
namespace {

HttpExchangeFactory* loadFactory() {
    auto* factory = core::loadPlugin<HttpExchangeFactory>(
        QStringLiteral("mirelo_http"), QStringLiteral(MIRELO_HTTP_PLUGIN_BUILD_DIR));
    if (factory == nullptr) {
        qWarning("The clinic's HTTP plug-in (mirelo_http) was not found beside the program.");
    }
    return factory;
}

}  // namespace

std::unique_ptr<HttpExchange> newHttpExchange() {
    // Set on the first call only, so a failed load is remembered too: later calls return null
    // without another try or a second warning.
    static HttpExchangeFactory* const factory = loadFactory();
    return factory != nullptr ? factory->create() : nullptr;
}

}  // namespace mirelo::clinic
