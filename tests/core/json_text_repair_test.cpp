#include <gtest/gtest.h>

#include <string>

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
        std::string json = c.json;
        EXPECT_EQ(core::mendOverflowingNumbers(json), !c.mended.empty());
        EXPECT_EQ(json, c.mended.empty() ? c.json : c.mended);
    }
}

}  // namespace
}  // namespace mirelo::test
