/*
 * Reads fields out of JSON objects and parses JSON text that may be damaged. The field readers go
 * through findPresent, so a missing key, a null and a non-object all count as absent; a present
 * value of the wrong type then throws JsonTypeError, except in the list reader, which skips it.
 * Parsing is layered: parseStoredJson rewords the errors of parseMendingNumbers, which retries
 * parseDepthBounded once after repairing the text in place.
 */
#include "core/json_support.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/json_text_repair.h"

namespace mirelo::core {

JsonTypeError::JsonTypeError(const std::string& key)
    : std::runtime_error("Stored value of the wrong type under \"" + key + "\"") {}

Json jsonText(const QString& text) {
    return Json(text.toStdString());
}

QString textOf(const Json& value) {
    return QString::fromStdString(value.get_ref<const std::string&>());
}

// The result points into `object`, so it is valid only while that object lives and is not changed.
const Json* findPresent(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

bool nestedDeeperThan(const Json& value, int levels) {
    // The root counts as level 1: `[[1]]` puts its inner array at 2, so it is deeper than 1 level
    // but not deeper than 2.
    std::vector<std::pair<const Json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        const auto [current, depth] = pending.back();
        pending.pop_back();
        if (!current->is_structured()) {
            continue;
        }
        if (depth > levels) {
            return true;
        }
        for (const Json& child : *current) {
            if (child.is_structured()) {
                pending.emplace_back(&child, depth + 1);
            }
        }
    }
    return false;
}

Json parseDepthBounded(const std::string& text) {
    constexpr int kCut = 2 * kMaxJsonDepth;
    // Refusing a start event drops that whole container; other events pass, so shallower content
    // is kept.
    return Json::parse(text, [](int depth, Json::parse_event_t event, Json&) {
        return depth <= kCut || (event != Json::parse_event_t::object_start &&
                                 event != Json::parse_event_t::array_start);
    });
}

Json parseMendingNumbers(std::string& text, bool& mended) {
    try {
        return parseDepthBounded(text);
    } catch (const Json::out_of_range&) {
        // Without a replacement a second parse would fail the same way, so the first error goes
        // on.
        if (!mendOverflowingNumbers(text)) {
            throw;
        }
    }
    // Set but never cleared here, so the caller has to start it at false.
    mended = true;
    return parseDepthBounded(text);
}

Json parseStoredJson(std::string& text, bool& mended) {
    try {
        return parseMendingNumbers(text, mended);
    } catch (const Json::parse_error& error) {
        // The library's own message can quote the text, so only id and position are passed on; the
        // position counts in `text` after any mending.
        throw std::runtime_error("not valid JSON (error " + std::to_string(error.id) + " at byte " +
                                 std::to_string(error.byte) + ")");
    } catch (const Json::exception& error) {
        throw std::runtime_error("not readable JSON (error " + std::to_string(error.id) + ")");
    }
}

QString readText(const Json& object, const char* key, const QString& fallback) {
    const auto text = readOptionalText(object, key);
    return text ? *text : fallback;
}

std::optional<QString> readOptionalText(const Json& object, const char* key) {
    const Json* value = findPresent(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw JsonTypeError(key);
    }
    return textOf(*value);
}

bool readFlag(const Json& object, const char* key, bool fallback) {
    const Json* value = findPresent(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        throw JsonTypeError(key);
    }
    return value->get<bool>();
}

std::optional<qint64> readOptionalInteger(const Json& object, const char* key) {
    const Json* value = findPresent(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned; 9223372036854775808 is one too large
    // for qint64 and would turn negative in the cast.
    if (value->is_number_unsigned()) {
        const auto unsignedValue = value->get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            throw JsonTypeError(key);
        }
        return static_cast<qint64>(unsignedValue);
    }
    if (!value->is_number_integer()) {
        throw JsonTypeError(key);
    }
    return value->get<qint64>();
}

qint64 readInteger(const Json& object, const char* key, qint64 fallback) {
    return readOptionalInteger(object, key).value_or(fallback);
}

std::optional<qint64> readTruncatedNumber(const Json& object, const char* key) {
    const Json* value = findPresent(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Whole numbers bypass double, which holds every integer exactly only up to 2^53.
    if (value->is_number_integer()) {
        return readOptionalInteger(object, key);
    }
    if (!value->is_number_float()) {
        throw JsonTypeError(key);
    }
    const double number = std::trunc(value->get<double>());
    // The limit lies below 2^63 (about 9.22e18), so the cast below is defined; 2.9 gives 2 and
    // -2.9 gives -2.
    if (!std::isfinite(number) || std::fabs(number) > 9.0e18) {
        throw JsonTypeError(key);
    }
    return static_cast<qint64>(number);
}

QStringList readTextListLenient(const Json& object, const char* key) {
    QStringList result;
    const Json* value = findPresent(object, key);
    if (value == nullptr || !value->is_array()) {
        return result;
    }
    for (const Json& element : *value) {
        if (element.is_string()) {
            result.append(textOf(element));
        }
    }
    return result;
}

}  // namespace mirelo::core
