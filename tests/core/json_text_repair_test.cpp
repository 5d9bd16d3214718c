/*
 * Checks the reading of JSON text that may hold numbers too large for a double.
 * mendOverflowingNumbers replaces such numbers with null inside the given string and reports
 * whether it changed anything, while parseWhenClean gives a value only for text that needs no
 * repair. Each test walks a table of texts, and the second also hands every accepted text to
 * parseMendingNumbers, so that the strict and the mending reader are held to the same value.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/clean_json_read.h"
#include "core/json_text_repair.h"

namespace mirelo::test {
namespace {

TEST(MendOverflowingNumbers, OnlyNumbersNoDoubleCanHoldBecomeNull) {
    const std::string fourHundredDigits(400, '9');
    const struct {
        const char* name;
        std::string json;
        std::string mended;  // empty: left as it was
    } cases[] = {
        {"huge exponent", R"({"a": 1e999, "b": 2})", R"({"a": null, "b": 2})"},
        {"negative and capital E", "[-2.5E+400,3]", "[null,3]"},
        {"integer of four hundred digits", "[" + fourHundredDigits + "]", "[null]"},
        {"exponent too long for any counter", "[1e99999999999999999999999]", "[null]"},
        {"just past the largest double", "[1.8e308]", "[null]"},
        {"the largest double", "[1.7976931348623157e308]", ""},
        {"fraction pulling it back in range", "[0.000001e310]", ""},
        {"underflow reads as zero", "[1e-999, 0e99999, 0.0e400]", ""},
        {"inside a string", R"({"note": "1e999 \" 1e999"})", ""},
        {"key and value", R"({"1e999": 1e999})", R"({"1e999": null})"},
        {"not JSON around it", "1e999 oops", "null oops"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The call edits its argument, so each case works on a copy and c.json stays available for
        // the comparison.
        std::string json = c.json;
        EXPECT_EQ(core::mendOverflowingNumbers(json), !c.mended.empty());
        EXPECT_EQ(json, c.mended.empty() ? c.json : c.mended);
    }
}

}  // namespace
}  // namespace mirelo::test

namespace mirelo::test {
namespace {

// The strict pass takes only texts the mending readers would leave as they are, and then gives
// exactly their value; every other text is left to them.
TEST(ParseWhenClean, TakesOnlyTextsThatNeedNoMendingAndReadsThemAlike) {
    const auto nested = [](int levels) {
        // nested(2) gives "[[]]". The cases for 128 and 129 levels pin the exact depth at which
        // the strict pass gives up.
        return std::string(levels, '[') + std::string(levels, ']');
    };
    const struct {
        const char* name;
        std::string json;
        bool clean;
    } cases[] = {
        {"plain object", R"({"a": [1, 2.5, "x"], "b": {"c": null}})", true},
        {"accents, emoji and escapes",
         "{\"t\": \"Ol\xc3\xa1 \\u00e9 \\ud83d\\ude00 \xf0\x9f\x98\x80 \\\" [\"}", true},
        {"byte order mark", "\xef\xbb\xbf{\"a\": 1}", true},
        {"brackets inside strings do not nest", R"(["[[[[", "{{{{"])", true},
        {"as deep as the cut", nested(128), true},
        {"deeper than the cut", nested(129), false},
        {"ill-formed UTF-8", "{\"t\": \"a\xff\"}", false},
        {"lone surrogate escape", R"({"t": "\ud800 x"})", false},
        {"number too large", R"({"n": 1e999})", false},
        {"not JSON", "{\"a\": ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal is an empty optional, not an exception.
        const std::optional<core::Json> strict = core::parseWhenClean(c.json);
        EXPECT_EQ(strict.has_value(), c.clean);
        if (strict) {
            std::string text = c.json;
            bool mended = false;
            EXPECT_EQ(*strict, core::parseMendingNumbers(text, mended));
            // Had this flag been set, the strict pass would have accepted a text that needed
            // repair.
            EXPECT_FALSE(mended);
        }
    }
}

}  // namespace
}  // namespace mirelo::test
