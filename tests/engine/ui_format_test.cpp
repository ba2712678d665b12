// Number formats of the labels, as a table.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/math.h"
#include "engine/ui/format.h"

namespace {

using namespace ae;

// One row: a format, a value and the exact text expected.
struct NumberCase {
    const char* format;
    std::int64_t value;
    const char* expected;
};

// "0,0" asks for at least two digits and the sign is not one of them, so -5 gives "-05". INT64_MIN
// is listed because its magnitude does not fit in a signed 64-bit integer, so simply negating it
// would overflow.
TEST(UIFormat, NumberFormats) {
    const NumberCase cases[] = {
        {"0,0", 0, "00"},
        {"0,0", 7, "07"},
        {"0,0", 42, "42"},
        {"0,0", 999, "999"},
        {"0,0", 1000, "1,000"},
        {"0,0", 1500, "1,500"},
        {"0,0", 18000, "18,000"},
        {"0,0", 1234567, "1,234,567"},
        {"0,0", -5, "-05"},
        {"0,0", -1500, "-1,500"},
        {"0,0", INT64_MIN, "-9,223,372,036,854,775,808"},
        {"N0", 0, "0"},
        {"N0", 1500, "1,500"},
        {"N0", -1234567, "-1,234,567"},
        {"N2", 1500, "1,500.00"},
        {"D2", 0, "00"},
        {"D2", 5, "05"},
        {"D2", 59, "59"},
        {"D2", 123, "123"},
        {"D2", -3, "-03"},
        {"D", 7, "7"},
        {"0", 1500, "1500"},
        {"#,0", 1500, "1,500"},
        {"", 1500, "1500"},
        {"X9?", 1500, "1500"},  // unknown: plain digits
    };
    for (const auto& c : cases) EXPECT_EQ(fmt::Number(c.value, c.format), c.expected) << c.format << " " << c.value;
}

// One row for a format with placeholders. Each row needs one to three arguments, because the test
// below picks the call by their number.
struct CompositeCase {
    const char* format;
    std::vector<std::int64_t> args;
    const char* expected;
};

// The number after the comma is a minimum width: positive pads on the left, negative on the right.
// "1,500" has 5 characters, so a field of 10 adds 5 spaces.
TEST(UIFormat, CompositeFormats) {
    const CompositeCase cases[] = {
        {"{0,10:N0}", {1500}, "     1,500"},
        {"{0,10:N0}", {0}, "         0"},
        {"{0,10:N0}", {-1500}, "    -1,500"},
        {"{0,10:N0}", {1234567890}, "1,234,567,890"},  // wider than the field: nothing cut
        {"{0,-6}|", {42}, "42    |"},
        {"{0:D2}:{1:D2}:{2:D2}", {1, 2, 3}, "01:02:03"},
        {"{0:D2}:{1:D2}:{2:D2}", {100, 0, 5}, "100:00:05"},
        {"{0:D2}:{1:D2}", {59, 9}, "59:09"},
        {"x{1}y{0}", {1, 2}, "x2y1"},
        {"{{0}} {0}", {5}, "{0} 5"},
        {"You just received {0:0,0} coins", {1500}, "You just received 1,500 coins"},
        {"{3}", {1}, ""},     // no such argument: left out
        {"{0", {1}, ""},      // not closed
    };
    for (const auto& c : cases) {
        std::string got;
        // A braced argument list has its length fixed at compile time, so the vector is unpacked
        // by hand. The default branch reads three elements; a longer row needs a new case.
        switch (c.args.size()) {
            case 1: got = fmt::Composite(c.format, {c.args[0]}); break;
            case 2: got = fmt::Composite(c.format, {c.args[0], c.args[1]}); break;
            default: got = fmt::Composite(c.format, {c.args[0], c.args[1], c.args[2]}); break;
        }
        EXPECT_EQ(got, c.expected) << c.format;
    }
}

// The helpers must match the table formats: Grouped gives the same text as "0,0", and RightN0 the
// same as "{0,10:N0}".
TEST(UIFormat, NamedHelpers) {
    EXPECT_EQ(fmt::Grouped(7), "07");
    EXPECT_EQ(fmt::Grouped(1500), "1,500");
    EXPECT_EQ(fmt::RightN0(1500), "     1,500");
    EXPECT_EQ(fmt::D2(9), "09");
    EXPECT_EQ(fmt::HoursMinutesSeconds(23, 59, 0), "23:59:00");
    EXPECT_EQ(fmt::MinutesSeconds(0, 0), "00:00");
}

// Whole numbers carry no decimal point or exponent, negative zero loses its sign, and 2/3 stops at
// seven digits, enough to read back the same float.
TEST(UIFormat, PlainFloatsInTheirShortestForm) {
    const std::pair<float, const char*> cases[] = {
        {5, "5"}, {7.5f, "7.5"}, {18000, "18000"}, {0.1f, "0.1"}, {-2.25f, "-2.25"}, {0, "0"}, {-0.f, "0"},
        {1234567, "1234567"}, {2.f / 3.f, "0.6666667"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(fmt::Plain(v), text) << v;
}

// The tolerance is relative: a gap of 0.5 passes at a million, while a gap of only 0.01 fails at a
// thousand. Near zero a tiny absolute limit takes over, so 1e-6 already counts as different from
// 0.
TEST(MathApproximately, ToleranceScalesWithTheValue) {
    EXPECT_TRUE(Approximately(0, 0));
    EXPECT_TRUE(Approximately(1e-45f, 0)) << "within eight of the smallest floats";
    EXPECT_FALSE(Approximately(1e-6f, 0));
    EXPECT_FALSE(Approximately(1, 0));
    EXPECT_TRUE(Approximately(1000000, 1000000.5f));
    EXPECT_FALSE(Approximately(1000, 1000.01f));
}

}  // namespace
