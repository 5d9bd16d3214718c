#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "core/json_support.h"

namespace mirelo::core {

// How much stored data the app is built to open. A year of heavy use is well under 2 MB and a
// 10 MB history still opens in a blink; far past these, reading alone takes hundreds of MB and
// the screens would lay out more than anyone could read, so the data is left as it is instead.
struct DocumentLimits {
    // The stored file, and the document's text within it, in bytes (UTF-8) or characters.
    static constexpr std::int64_t kMaxStoredBytes = 24LL * 1024 * 1024;
    // Tasks in the routine: a day's plan of more is no plan, and each is a row on Today.
    static constexpr std::size_t kMaxTasks = 10'000;
    // Any one text (a name, a note, a key), in UTF-8 bytes: a label would take seconds to lay it
    // out.
    static constexpr std::size_t kMaxTextBytes = std::size_t{1024} * 1024;
};

// Stored data past DocumentLimits: it is not opened, and never written over. Says which limit,
// never what the data holds.
class DocumentTooLargeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws DocumentTooLargeError when the parsed document holds more tasks, or a longer text, than
// the app is built for.
void checkDocumentLimits(const Json& document);

}  // namespace mirelo::core
