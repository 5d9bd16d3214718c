/*
 * Writes JSON that is already escaped for use inside another JSON string, so a document stored as
 * text needs no second serialising pass. Structure gets one layer of escaping and text content
 * two, the latter through a 256-entry table. appendValue walks a value recursively and sends keys
 * and strings through appendUtf8Text; everything gathers in one byte buffer, and decoded takes one
 * layer off again.
 */
#include "core/nested_json_text.h"

#include <array>
#include <string>

namespace mirelo::core {
namespace {

// How each byte reads once escaped twice: empty for bytes that stand as they are. Control
// characters become `\uXXXX` (lower-case hex) or their short escapes in the inner text, whose
// backslash is escaped again in the outer one.
std::array<std::string_view, 256> buildEscapes() {
    // Static because the returned views point into these strings and would dangle once the
    // function ended.
    static std::array<std::string, 32> controls;
    std::array<std::string_view, 256> escapes{};
    constexpr char kHex[] = "0123456789abcdef";
    for (int byte = 0; byte < 0x20; ++byte) {
        controls[byte] = std::string("\\\\u00") + kHex[byte >> 4] + kHex[byte & 0xF];
        escapes[byte] = controls[byte];
    }
    // These replace entries the loop has just filled, so they must come after it.
    escapes['\b'] = "\\\\b";
    escapes['\t'] = "\\\\t";
    escapes['\n'] = "\\\\n";
    escapes['\f'] = "\\\\f";
    escapes['\r'] = "\\\\r";
    // A quote is `\"` in the inner text; escaping both characters again gives `\\\"`.
    escapes['"'] = "\\\\\\\"";
    escapes['\\'] = "\\\\\\\\";
    return escapes;
}

const std::array<std::string_view, 256>& doubleEscapes() {
    static const std::array<std::string_view, 256> escapes = buildEscapes();
    return escapes;
}

}  // namespace

// Copies unescaped stretches whole and breaks only at bytes that need an escape. Bytes from 0x80
// up have no entry, so UTF-8 passes through unchecked and has to be valid already, or decoded will
// fail to parse it.
void NestedJsonText::appendEscaped(std::string_view utf8) {
    const std::array<std::string_view, 256>& escapes = doubleEscapes();
    std::size_t runStart = 0;
    for (std::size_t index = 0; index < utf8.size(); ++index) {
        // A plain char may be negative and would index outside the table.
        const std::string_view escape = escapes[static_cast<unsigned char>(utf8[index])];
        if (escape.empty()) {
            continue;
        }
        bytes_.append(utf8.data() + runStart, static_cast<qsizetype>(index - runStart));
        bytes_.append(escape.data(), static_cast<qsizetype>(escape.size()));
        runStart = index + 1;
    }
    bytes_.append(utf8.data() + runStart, static_cast<qsizetype>(utf8.size() - runStart));
}

// One layer only: `{"a":` is stored as `{\"a\":`.
void NestedJsonText::appendSyntax(std::string_view syntax) {
    for (const char character : syntax) {
        if (character == '"' || character == '\\') {
            bytes_.append('\\');
        }
        bytes_.append(character);
    }
}

void NestedJsonText::appendUtf8Text(std::string_view utf8) {
    bytes_.append("\\\"");
    appendEscaped(utf8);
    bytes_.append("\\\"");
}

void NestedJsonText::appendText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    appendUtf8Text(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Recurses once for each nested value, so stack use grows with the depth of the value.
void NestedJsonText::appendValue(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            bytes_.append('{');
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) {
                    bytes_.append(',');
                }
                first = false;
                appendUtf8Text(it.key());
                bytes_.append(':');
                appendValue(it.value());
            }
            bytes_.append('}');
            return;
        }
        case Json::value_t::array: {
            bytes_.append('[');
            bool first = true;
            for (const Json& element : value) {
                if (!first) {
                    bytes_.append(',');
                }
                first = false;
                appendValue(element);
            }
            bytes_.append(']');
            return;
        }
        case Json::value_t::string:
            appendUtf8Text(value.get_ref<const std::string&>());
            return;
        case Json::value_t::boolean:
            bytes_.append(value.get<bool>() ? "true" : "false");
            return;
        case Json::value_t::null:
            bytes_.append("null");
            return;
        case Json::value_t::number_integer:
            bytes_.append(QByteArray::number(value.get<qint64>()));
            return;
        // Kept apart from the signed case so values above the qint64 maximum come out unchanged.
        case Json::value_t::number_unsigned:
            bytes_.append(QByteArray::number(value.get<quint64>()));
            return;
        default:
            // Written as the plain dump writes them; numbers need no escaping.
            bytes_.append(QByteArray::fromStdString(value.dump()));
            return;
    }
}

QString NestedJsonText::decoded() const {
    // Adding the outer quotes makes a complete JSON string, so the parser removes exactly one
    // layer: `{\"a\":1}` reads as `{"a":1}`, while `\\n` becomes `\n`, still an escape.
    std::string quoted;
    quoted.reserve(static_cast<std::size_t>(bytes_.size()) + 2);
    quoted += '"';
    quoted.append(bytes_.constData(), static_cast<std::size_t>(bytes_.size()));
    quoted += '"';
    return QString::fromStdString(Json::parse(quoted).get_ref<const std::string&>());
}

}  // namespace mirelo::core
