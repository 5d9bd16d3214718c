/*
 * Checks that parsing a time of day accepts loose text, filling in unreadable parts without a
 * range check, and that formatting pads hours and minutes to two digits.
 */
#include <gtest/gtest.h>

#include "core/time_of_day.h"

namespace mirelo::core {
namespace {

struct ParseCase {
    const char* text;
    TimeOfDay expected;
};

TEST(TimeOfDay, ParsesLooselyWithoutARangeCheck) {
    // An unreadable hour becomes 9 and an unreadable minute 0, so "x:45" gives 9:45. Numbers out
    // of range stay as they are: "25:70" is not carried over.
    const ParseCase cases[] = {
        {"18:00", {18, 0}},  {"07:30", {7, 30}}, {"18", {18, 0}},       {"07:5", {7, 5}},
        {"lunch", {9, 0}},   {"", {9, 0}},       {"x:45", {9, 45}},     {"10:xx", {10, 0}},
        {"25:70", {25, 70}}, {"-1:00", {-1, 0}}, {"08:15:59", {8, 15}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(parseTimeOfDay(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

TEST(TimeOfDay, FormatsWithLeadingZeros) {
    EXPECT_EQ(formatTimeOfDayValue(9, 0), QStringLiteral("09:00"));
    EXPECT_EQ(formatTimeOfDayValue(7, 5), QStringLiteral("07:05"));
    EXPECT_EQ(formatTimeOfDayValue(23, 59), QStringLiteral("23:59"));
    EXPECT_EQ(formatTimeOfDayValue(0, 0), QStringLiteral("00:00"));
}

}  // namespace
}  // namespace mirelo::core
