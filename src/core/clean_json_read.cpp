#include "core/clean_json_read.h"

#include <cstddef>

namespace mirelo::core {
namespace {

// Whether the text opens more than `levels` containers at once, strings left aside: a byte scan,
// so a hostile depth costs nothing to find.
bool textNestsDeeperThan(std::string_view text, int levels) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > levels) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> parseWhenClean(std::string_view text) {
    // Deeper texts go through the reader that cuts them as it reads.
    if (textNestsDeeperThan(text, 2 * kMaxJsonDepth)) {
        return std::nullopt;
    }
    // The strict reader refuses ill-formed UTF-8, lone surrogate escapes and overflowing numbers:
    // whatever it takes, the mending steps would have left unchanged.
    try {
        return Json::parse(text);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace mirelo::core
