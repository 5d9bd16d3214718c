#pragma once

#include <optional>
#include <string_view>

#include "core/json_support.h"

namespace mirelo::core {

// The value of stored text that needs nothing mended (valid UTF-8 and escapes, no number too
// large, nesting within the cut): exactly what the mending readers give for it, in one strict
// pass without their copies. None when the text needs them; they then decide.
std::optional<Json> parseWhenClean(std::string_view text);

}  // namespace mirelo::core
