/*
 * Repairs damaged text so that a strict JSON reader can take it: bad UTF-8 bytes, lone surrogate
 * escapes and numbers beyond double range. Each of the three passes scans left to right, leaves
 * the rest of the text alone and returns whether it changed anything. The two passes over JSON
 * text track whether they are inside a string, one acting only inside and the other only outside,
 * and step over backslash escapes so that an escaped quote does not end the string.
 */
#include "core/json_text_repair.h"

#include <cstddef>
#include <nlohmann/json.hpp>

namespace mirelo::core {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

struct SequenceShape {
    std::size_t length;        // 0: a byte that never starts a sequence
    unsigned char low = 0x80;  // range of the second byte; later bytes are 80..BF
    unsigned char high = 0xBF;
};

// Well-formed UTF-8 byte sequences (Unicode, table 3-7).
SequenceShape shapeOf(unsigned char lead) {
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2};
    }
    // A second byte below A0 would be an overlong form of a shorter character; the F0 case below
    // does the same for four-byte sequences.
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};  // no encoded surrogates
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};  // nothing above U+10FFFF
    }
    return {0};
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The code unit of a \uXXXX escape starting at `at` (the backslash), or -1.
long escapedUnitAt(const std::string& text, std::size_t at) {
    // The length test comes first, so a position at or past the end gives -1, which the surrogate
    // pass relies on when it looks ahead.
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') {
        return -1;
    }
    long unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0) {
            return -1;
        }
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isHighSurrogate(long unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(long unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the JSON number token at `at`, or 0 when none starts there.
std::size_t numberLengthAt(const std::string& text, std::size_t at) {
    std::size_t end = at;
    if (end < text.size() && text[end] == '-') {
        ++end;
    }
    const std::size_t digitsFrom = end;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    if (end == digitsFrom) {
        return 0;
    }
    // The point is taken only with a digit after it: `1.` gives length 1 and leaves the point;
    // likewise `1e` stops before the `e`.
    if (end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1])) {
        end += 2;
        while (end < text.size() && isDigit(text[end])) {
            ++end;
        }
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        if (exponent < text.size() && isDigit(text[exponent])) {
            end = exponent;
            while (end < text.size() && isDigit(text[end])) {
                ++end;
            }
        }
    }
    return end - at;
}

// Whether the JSON reader refuses the number token because no double can hold it; the reader
// decides, so what is mended is exactly what it refuses (an underflow reads as zero).
bool overflowsADouble(const std::string& number) {
    try {
        [[maybe_unused]] const auto value = nlohmann::json::parse(number);
    } catch (const nlohmann::json::out_of_range&) {
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;  // a leading zero, say: left for the reader to refuse
    }
    return false;
}

}  // namespace

bool mendUtf8(std::string& bytes) {
    std::string mended;
    bool changed = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            mended.push_back(bytes[at]);
            ++at;
            continue;
        }
        const SequenceShape shape = shapeOf(lead);
        std::size_t used = 1;
        // `used` counts the lead byte and the continuation bytes accepted so far. A byte that does
        // not fit ends the loop unconsumed and is judged as a lead itself: E2 82 41 becomes one
        // replacement followed by `A`.
        while (used < shape.length && at + used < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[at + used]);
            const unsigned char low = used == 1 ? shape.low : 0x80;
            const unsigned char high = used == 1 ? shape.high : 0xBF;
            if (next < low || next > high) {
                break;
            }
            ++used;
        }
        if (shape.length != 0 && used == shape.length) {
            mended.append(bytes, at, used);
        } else {
            mended.append(kReplacement);
            changed = true;
        }
        at += used;
    }
    if (changed) {
        bytes.swap(mended);
    }
    return changed;
}

bool mendLoneSurrogateEscapes(std::string& json) {
    bool changed = false;
    bool inString = false;
    std::size_t at = 0;
    while (at < json.size()) {
        const char c = json[at];
        if (!inString) {
            inString = c == '"';
            ++at;
            continue;
        }
        if (c == '"') {
            inString = false;
            ++at;
            continue;
        }
        if (c != '\\') {
            ++at;
            continue;
        }
        const long unit = escapedUnitAt(json, at);
        if (unit < 0) {
            at += 2;  // any other escape, or a broken one the reader will refuse
            continue;
        }
        // A valid pair is passed over whole, 12 characters; near the end of the text the
        // look-ahead gives -1, which is no surrogate.
        if (isHighSurrogate(unit) && isLowSurrogate(escapedUnitAt(json, at + 6))) {
            at += 12;
            continue;
        }
        if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // The replacement is also six characters long, so the step below lands just after it.
            // With two high halves before a low one, the first is replaced and the other two stay
            // as a pair.
            json.replace(at, 6, "\\ufffd");
            changed = true;
        }
        at += 6;
    }
    return changed;
}

bool mendOverflowingNumbers(std::string& json) {
    bool changed = false;
    bool inString = false;
    std::size_t at = 0;
    while (at < json.size()) {
        const char c = json[at];
        if (inString) {
            inString = c != '"';
            at += c == '\\' ? 2 : 1;
            continue;
        }
        if (c == '"') {
            inString = true;
            ++at;
            continue;
        }
        const std::size_t length = numberLengthAt(json, at);
        if (length == 0) {
            ++at;
            continue;
        }
        // `[1e999,2]` becomes `[null,2]`; the step is then the four characters of `null`, not the
        // old length.
        if (overflowsADouble(json.substr(at, length))) {
            json.replace(at, length, "null");
            changed = true;
            at += 4;
        } else {
            at += length;
        }
    }
    return changed;
}

}  // namespace mirelo::core
