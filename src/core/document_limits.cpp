/*
 * Rejects a parsed document that is past the size limits by throwing an error that names the
 * limit. The task count is tested first, as it needs no walk; then the whole tree is searched for
 * an overlong text.
 */
#include "core/document_limits.h"

#include <string>
#include <vector>

namespace mirelo::core {
namespace {

// Whether any string or key in `value` is longer than `bytes`; walks without recursion.
bool holdsTextLongerThan(const Json& value, std::size_t bytes) {
    // Holds pointers into `value`, which stays unchanged during the walk.
    std::vector<const Json*> pending{&value};
    while (!pending.empty()) {
        const Json* current = pending.back();
        pending.pop_back();
        if (current->is_string()) {
            // This size is in bytes, so an accented letter counts as two or more; a text of
            // exactly the limit passes.
            if (current->get_ref<const std::string&>().size() > bytes) {
                return true;
            }
        } else if (current->is_object()) {
            for (auto it = current->begin(); it != current->end(); ++it) {
                if (it.key().size() > bytes) {
                    return true;
                }
                pending.push_back(&it.value());
            }
        } else if (current->is_array()) {
            for (const Json& child : *current) {
                pending.push_back(&child);
            }
        }
    }
    return false;
}

}  // namespace

void checkDocumentLimits(const Json& document) {
    // Exactly 10,000 tasks pass, and a `tasks` value that is not an array skips this test.
    if (const Json* tasks = findPresent(document, "tasks");
        tasks != nullptr && tasks->is_array() && tasks->size() > DocumentLimits::kMaxTasks) {
        throw DocumentTooLargeError("the saved routine holds more than " +
                                    std::to_string(DocumentLimits::kMaxTasks) + " tasks");
    }
    if (holdsTextLongerThan(document, DocumentLimits::kMaxTextBytes)) {
        throw DocumentTooLargeError("the saved data holds a text longer than " +
                                    std::to_string(DocumentLimits::kMaxTextBytes) + " bytes");
    }
}

}  // namespace mirelo::core
