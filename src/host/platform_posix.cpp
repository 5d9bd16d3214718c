/*
 * Provides the host's platform calls outside Windows. Command-line arguments are checked to be
 * well-formed UTF-8 and UTF-16 text is converted by hand, surrogate pairs included. The console,
 * COM, title-bar and icon calls do nothing here, so shared code can make them without asking which
 * system it is on.
 */
#ifndef _WIN32

#include "host/platform.h"

namespace mirelo::host::platform {

namespace {

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Expects a code point that utf16ToUtf8() has already cleared of lone surrogates; it makes no
// check itself.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // U+20AC, for example, gives E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

struct Utf8Lead {
    std::size_t length;  // bytes in the sequence, 0 for a byte that cannot start one
    char32_t bits;       // the code point bits the lead byte carries
    char32_t smallest;   // the least code point this length may encode
};

// The count of leading one bits gives the length. A continuation byte (80 to BF) matches no case
// and gets length 0.
Utf8Lead readLead(unsigned char lead) {
    if (lead < 0x80) {
        return {1, lead, 0};
    }
    if ((lead & 0xE0) == 0xC0) {
        return {2, static_cast<char32_t>(lead & 0x1F), 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return {3, static_cast<char32_t>(lead & 0x0F), 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return {4, static_cast<char32_t>(lead & 0x07), 0x10000};
    }
    return {0, 0, 0};
}

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const Utf8Lead lead = readLead(bytes[i]);
        // The second test catches a sequence cut off by the end of the text, before the loop below
        // reads past it.
        if (lead.length == 0 || i + lead.length > size) {
            return false;
        }
        char32_t codePoint = lead.bits;
        for (std::size_t k = 1; k < lead.length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused as
        // overlong.
        if (codePoint < lead.smallest || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += lead.length;
    }
    return true;
}

}  // namespace

void attachConsole() {}

ComApartment::ComApartment() = default;
ComApartment::~ComApartment() = default;

std::vector<std::string> commandLineArgumentsUtf8(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        std::string argument = argv[i];
        // An invalid argument is replaced by "" and not left out, so the others keep their
        // positions.
        arguments.push_back(isValidUtf8(argument) ? std::move(argument) : std::string());
    }
    return arguments;
}

std::string utf16ToUtf8(const char16_t* text) {
    if (text == nullptr) {
        return {};
    }
    std::string out;
    for (const char16_t* unit = text; *unit != 0; ++unit) {
        char32_t codePoint = *unit;
        if (isHighSurrogate(codePoint)) {
            // At the end of the text unit[1] is the closing zero, which is no low surrogate, so
            // nothing beyond it is read.
            if (!isLowSurrogate(unit[1])) {
                return {};
            }
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (unit[1] - 0xDC00);
            ++unit;
        } else if (isLowSurrogate(codePoint)) {
            // A low surrogate here had no high one before it; the whole result is given up, not
            // just this unit.
            return {};
        }
        appendUtf8(out, codePoint);
    }
    return out;
}

void applyTitleBarTheme(NativeWindow) {}

bool isColourisationChange(const void*) {
    return false;
}

void applyProgramIcon(NativeWindow) {}

}  // namespace mirelo::host::platform

#endif
