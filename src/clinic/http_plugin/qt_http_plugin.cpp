/*
 * Gives each caller a new Qt Network client of its own to keep.
 */
#include "clinic/http_plugin/qt_http_plugin.h"

#include "clinic/http_plugin/qt_http_exchange.h"

namespace mirelo::clinic {

std::unique_ptr<HttpExchange> QtHttpPlugin::create() {
    return std::make_unique<QtHttpExchange>();
}

}  // namespace mirelo::clinic
