// ParseDecimal and FormatDecimal: the fixed-point numbers of the margin
// fields, typed with the user's decimal separator.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "viewer/settings/field_checks.h"

namespace {

// `result` is 0 when the whole text was read, otherwise the position, counted from 1, of the
// character that stopped it. `value` is the number times ten to the power of `decimals`: "1.5"
// with 2 decimals is 150.
struct ParseCase {
    std::string text;
    char separator;
    int decimals;
    int result;
    std::int32_t value;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" sep '" << c.separator << "' d " << c.decimals;
}

class ParseDecimalCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDecimalCases, GivesTheResultAndTheScaledValue) {
    const ParseCase& c = GetParam();
    // No case expects 12345, so a value left unwritten would fail.
    std::int32_t value = 12345;  // written in every case
    EXPECT_EQ(ParseDecimal(c.text.c_str(), c.separator, c.decimals, &value), c.result);
    // Checked for refused texts too: "1.5x" stops at position 4 and still gives the 150 read up to
    // there.
    EXPECT_EQ(value, c.value);
}

// Blanks are allowed around a number but not inside it: "1 5" stops at position 3, on the 5 and
// not on the blank. Digits beyond the decimals are dropped, and a separator with no digits on one
// side or on both still counts as read. The limit applies to the scaled value, so "3" with 9
// decimals, which would be 3000000000, becomes INT32_MAX, and "21474836.48" with 2 is just one too
// large.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseDecimalCases,
    ::testing::Values(
        ParseCase{"1.5", '.', 2, 0, 150}, ParseCase{"1.234", '.', 2, 0, 123},
        ParseCase{"1.239", '.', 2, 0, 123},  // cut, not rounded
        ParseCase{"1 5", '.', 2, 3, 100}, ParseCase{"1,5", '.', 2, 2, 100},
        ParseCase{"1,5", ',', 1, 0, 15}, ParseCase{"7.5", '.', 1, 0, 75},
        ParseCase{"3", '.', 2, 0, 300}, ParseCase{"  3  ", '.', 2, 0, 300},
        ParseCase{"-1", '.', 2, 0, -100}, ParseCase{" -1.5 ", '.', 2, 0, -150},
        ParseCase{".5", '.', 2, 0, 50}, ParseCase{"1.", '.', 2, 0, 100},
        ParseCase{".", '.', 2, 0, 0}, ParseCase{"0", '.', 0, 0, 0},
        ParseCase{"12", '.', 0, 0, 12}, ParseCase{"1.5", '.', 0, 0, 1},
        // Nothing but blanks and a sign: one past the end.
        ParseCase{"", '.', 2, 1, 0}, ParseCase{"   ", '.', 2, 4, 0},
        ParseCase{" - ", '.', 2, 4, 0}, ParseCase{"-", '.', 2, 2, 0},
        ParseCase{"x", '.', 2, 1, 0}, ParseCase{"--1", '.', 2, 2, 0},
        ParseCase{"+1", '.', 2, 1, 0}, ParseCase{"1.5.", '.', 2, 4, 150},
        ParseCase{"1.5x", '.', 2, 4, 150}, ParseCase{"1e3", '.', 2, 2, 100},
        // Beyond int32 it saturates; wrapping would bring 2^32 + 100 back as 100.
        ParseCase{"4294967396", '.', 0, 0, INT32_MAX}, ParseCase{"42949673.96", '.', 2, 0, INT32_MAX},
        ParseCase{"-99999999999999999999", '.', 2, 0, INT32_MIN},
        ParseCase{"2147483647", '.', 0, 0, INT32_MAX}, ParseCase{"-2147483648", '.', 0, 0, INT32_MIN},
        ParseCase{"21474836.47", '.', 2, 0, INT32_MAX}, ParseCase{"21474836.48", '.', 2, 0, INT32_MAX},
        ParseCase{"1", '.', 9, 0, 1000000000}, ParseCase{"3", '.', 9, 0, INT32_MAX},
        ParseCase{"1", '.', 15, 0, 1000000000}));  // decimals beyond 9 count as 9

// The reverse of ParseCase: `value` is already scaled, and `text` is the shortest way to write it.
struct FormatCase {
    std::int32_t value;
    char separator;
    int decimals;
    std::string text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.value << " sep '" << c.separator << "' d " << c.decimals;
}

class FormatDecimalCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatDecimalCases, WritesTheShortestText) {
    const FormatCase& c = GetParam();
    char text[kDecimalTextSize];
    // Filled with a letter, so that a missing terminator would leave extra characters in the text
    // compared below.
    std::memset(text, 'z', sizeof text);
    const std::int32_t length = FormatDecimal(text, c.separator, c.decimals, c.value);
    EXPECT_EQ(std::string(text), c.text);
    // The length returned does not count the terminator.
    EXPECT_EQ(length, static_cast<std::int32_t>(c.text.size()));
}

// Trailing zeros go, and the separator with them when nothing follows it: 300 becomes "3" and 150
// becomes "1.5". Zeros after the separator are filled in, so 5 with 2 decimals is "0.05".
// INT32_MIN has no positive counterpart in 32 bits, so its digits cannot be had by simply negating
// it. 40 decimals give the same text as 9.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatDecimalCases,
    ::testing::Values(FormatCase{300, '.', 2, "3"}, FormatCase{150, '.', 2, "1.5"},
                      FormatCase{5, '.', 2, "0.05"}, FormatCase{0, '.', 2, "0"},
                      FormatCase{75, '.', 1, "7.5"}, FormatCase{75, ',', 1, "7,5"},
                      FormatCase{-150, '.', 2, "-1.5"}, FormatCase{-5, '.', 2, "-0.05"},
                      FormatCase{30000, '.', 2, "300"}, FormatCase{101, '.', 2, "1.01"},
                      FormatCase{12, '.', 0, "12"}, FormatCase{0, '.', 0, "0"},
                      FormatCase{INT32_MAX, '.', 0, "2147483647"},
                      FormatCase{INT32_MIN, '.', 0, "-2147483648"},
                      FormatCase{INT32_MIN, '.', 9, "-2.147483648"},
                      FormatCase{5, '.', 9, "0.000000005"},
                      FormatCase{INT32_MIN, '.', 40, "-2.147483648"}));

// Every text FormatDecimal writes reads back as the same value.
TEST(DecimalText, FormattedValuesParseBack) {
    for (int d = 0; d <= kMaxDecimals; ++d) {
        // INT32_MIN is the hard value for the way back, since its digits are one more than
        // INT32_MAX and only fit with the sign applied.
        for (std::int32_t v : {0, 1, -1, 7, 10, 99, 150, -150, 30000, 7500, 123456789,
                               INT32_MAX, INT32_MIN, INT32_MIN + 1}) {
            char text[kDecimalTextSize];
            FormatDecimal(text, ',', d, v);
            std::int32_t back = 0;
            // A result of 0 means that the parser took the whole text, not just the first part of
            // it.
            EXPECT_EQ(ParseDecimal(text, ',', d, &back), 0) << text;
            EXPECT_EQ(back, v) << text << " d " << d;
        }
    }
}

}  // namespace
