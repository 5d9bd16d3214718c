/*
 * Checks platform helpers on fixed inputs: the conversion of UTF-16 to UTF-8, the program's
 * arguments as UTF-8, and the choice of a dark title bar. Text that cannot be converted gives an
 * empty string in both text helpers, with no replacement characters and no partial result.
 */
#include <gtest/gtest.h>

#include <array>

#include "host/platform.h"

namespace mirelo::host::platform {
namespace {

struct Utf16Case {
    const char* name;
    std::u16string text;
    std::string expected;
};

TEST(PlatformUtf16ToUtf8, ConvertsValidTextAndGivesEmptyForAnythingElse) {
    const Utf16Case cases[] = {
        {"empty", u"", ""},
        {"ascii", u"--data-dir", "--data-dir"},
        {"two-byte letters", u"Configura\u00e7\u00e3o", "Configura\xc3\xa7\xc3\xa3o"},
        {"three-byte sign", u"\u20ac5",
         "\xe2\x82\xac"
         "5"},
        {"surrogate pair", u"a\U0001F642b",
         "a\xf0\x9f\x99\x82"
         "b"},
        {"unpaired high surrogate", std::u16string{u'a', 0xD83D, u'b'}, ""},
        {"high surrogate at the end", std::u16string{u'a', 0xD83D}, ""},
        {"unpaired low surrogate", std::u16string{0xDE42, u'a'}, ""},
        {"reversed pair", std::u16string{0xDE42, 0xD83D}, ""},
    };
    for (const Utf16Case& c : cases) {
        // c_str() hands over a pointer without a length, so a case's text must hold no zero
        // character in the middle.
        EXPECT_EQ(utf16ToUtf8(c.text.c_str()), c.expected) << c.name;
    }
    EXPECT_EQ(utf16ToUtf8(nullptr), "");
}

TEST(PlatformArguments, LeaveOutTheProgramKeepOrderAndEmptyTheUnconvertible) {
    std::array<std::string, 6> texts = {"/opt/mirelo/mirelo_apk",
                                        "--data-dir",
                                        "/tmp/Jo\xc3\xa3o",
                                        "",
                                        "bad\xff"
                                        "byte",
                                        "--lang=pt"};
    // One slot more than there are texts, all null at first, so the list ends in a null pointer as
    // main's argv does.
    std::array<char*, 7> argv{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        argv[i] = texts[i].data();
    }
    // Six texts give five results: the program path is dropped, while the empty argument and the
    // one with a bad byte each keep their place as "", so later arguments do not move up.
    const std::vector<std::string> expected = {"--data-dir", "/tmp/Jo\xc3\xa3o", "", "",
                                               "--lang=pt"};
    EXPECT_EQ(commandLineArgumentsUtf8(static_cast<int>(texts.size()), argv.data()), expected);
    // A count of 1 covers the program name alone, though the array holds more.
    EXPECT_TRUE(commandLineArgumentsUtf8(1, argv.data()).empty());
}

TEST(PlatformArguments, RefuseMalformedUtf8) {
    const char* malformed[] = {
        "\xc0\xaf",          // overlong slash
        "\xed\xa0\x80",      // encoded surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xe2\x82",          // cut short
        "\x80",              // continuation byte alone
    };
    for (const char* text : malformed) {
        std::string program = "mirelo_apk";
        std::string argument = text;
        char* argv[] = {program.data(), argument.data(), nullptr};
        EXPECT_EQ(commandLineArgumentsUtf8(2, argv), std::vector<std::string>{""})
            << "argument of " << argument.size() << " bytes";
    }
}

TEST(PlatformTitleBar, DarkOnlyWhenTheAppThemeValueIsZero) {
    EXPECT_EQ(darkTitleBarFor(0u), std::optional<bool>(true));
    EXPECT_EQ(darkTitleBarFor(1u), std::optional<bool>(false));
    // A number that is neither 0 nor 1 counts as light, while a missing value gives no answer at
    // all.
    EXPECT_EQ(darkTitleBarFor(7u), std::optional<bool>(false));
    EXPECT_EQ(darkTitleBarFor(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace mirelo::host::platform
