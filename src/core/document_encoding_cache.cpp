/*
 * Compares two JSON trees in step, using its own stack of node pairs so that deep nesting cannot
 * exhaust the call stack.
 */
#include "core/document_encoding_cache.h"

#include <vector>

namespace mirelo::core {

bool identicalJson(const Json& first, const Json& second) {
    std::vector<std::pair<const Json*, const Json*>> pending{{&first, &second}};
    while (!pending.empty()) {
        const auto [left, right] = pending.back();
        pending.pop_back();
        // The type check tells 1 from 1.0. Equal sizes also let the loops below advance `r`
        // without testing its end.
        if (left->type() != right->type() || left->size() != right->size()) {
            return false;
        }
        if (left->is_object()) {
            for (auto l = left->begin(), r = right->begin(); l != left->end(); ++l, ++r) {
                // Keys are matched position by position, in iteration order.
                if (l.key() != r.key()) {
                    return false;
                }
                pending.emplace_back(&l.value(), &r.value());
            }
        } else if (left->is_array()) {
            for (auto l = left->begin(), r = right->begin(); l != left->end(); ++l, ++r) {
                pending.emplace_back(&*l, &*r);
            }
        } else if (*left != *right) {
            return false;
        }
    }
    return true;
}

}  // namespace mirelo::core
