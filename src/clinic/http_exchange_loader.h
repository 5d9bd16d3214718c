#pragma once

#include <memory>

#include "clinic/http_exchange.h"

namespace mirelo::clinic {

// A new client from the HTTP plug-in, which is loaded the first time and stays loaded; none when
// the plug-in cannot be found or loaded.
std::unique_ptr<HttpExchange> newHttpExchange();

}  // namespace mirelo::clinic
