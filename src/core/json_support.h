#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace mirelo::core {

// Ordered so that documents and payloads keep the key order they are written in.
using Json = nlohmann::ordered_json;

// A stored value of the wrong JSON type: ends the reading of the whole document.
class JsonTypeError : public std::runtime_error {
  public:
    explicit JsonTypeError(const std::string& key);
};

Json jsonText(const QString& text);
QString textOf(const Json& value);

// Missing key or null gives the fallback; any other non-string is a JsonTypeError.
QString readText(const Json& object, const char* key, const QString& fallback = {});
std::optional<QString> readOptionalText(const Json& object, const char* key);
bool readFlag(const Json& object, const char* key, bool fallback = false);
// Only a JSON integer is accepted (not 2.0, not true).
qint64 readInteger(const Json& object, const char* key, qint64 fallback = 0);
std::optional<qint64> readOptionalInteger(const Json& object, const char* key);
// Any number, cut to its integer part.
std::optional<qint64> readTruncatedNumber(const Json& object, const char* key);
// Never fails: the string elements of an array, or empty for anything else.
QStringList readTextListLenient(const Json& object, const char* key);

// A value that must be text when present; a missing key or null is none.
const Json* findPresent(const Json& object, const char* key);

// Far deeper than anything the app writes; copying or writing a value deeper than this could
// exhaust the stack, so deeper parts are treated as unreadable.
constexpr int kMaxJsonDepth = 64;

// Whether `value` nests containers more than `levels` deep (a container is one level, a scalar
// none). Walks without recursion, so any depth is safe to ask about.
bool nestedDeeperThan(const Json& value, int levels);

// Parses JSON that comes from outside (files, stored text, server answers); a syntax error is a
// Json::parse_error. Containers nested deeper than twice kMaxJsonDepth are left out as they are
// read, so no parsed value is deep enough to exhaust the stack when it is copied; what is left
// above the cut is still deeper than kMaxJsonDepth, so readers still see that part as too deep.
Json parseDepthBounded(const std::string& text);

// parseDepthBounded for stored text, where a number too large for a double reads as null rather
// than failing the whole text; `mended` is set when that happened. A syntax error is a
// Json::parse_error as before.
Json parseMendingNumbers(std::string& text, bool& mended);

// Parses stored JSON text as parseMendingNumbers does. A syntax error is raised as a
// runtime_error that names where and why, never what was written there, since the text may be
// the person's own.
Json parseStoredJson(std::string& text, bool& mended);

}  // namespace mirelo::core
