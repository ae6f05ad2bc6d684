/*
 * Checks LeadingInt and LeadingWord against tables of texts and the numbers expected from them.
 * Both suites print a failing row through PrintText, so odd bytes in a case stay readable in the
 * report. A final test feeds both functions a run of digits far longer than the tables hold.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/leading_number.h"

namespace {

struct IntCase {
    const char* text;
    std::int32_t value;
};

// Test names stay printable and short.
void PrintText(const char* text, std::ostream* os) {
    *os << '"';
    int shown = 0;
    // The bytes are read as unsigned, so 0xff prints as \xff; a negative char would be widened to
    // ffffffff.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        // The count goes up before the test, so 24 bytes are shown and the 25th gives the dots.
        if (++shown > 24) {
            *os << "...";
            break;
        }
        if (*p >= 0x20 && *p < 0x7F) *os << *p;
        else *os << "\\x" << std::hex << static_cast<int>(*p) << std::dec;
    }
    *os << '"';
}

void PrintTo(const IntCase& c, std::ostream* os) { PrintText(c.text, os); }

class LeadingIntCases : public ::testing::TestWithParam<IntCase> {};

TEST_P(LeadingIntCases, ReadsTheNumber) {
    EXPECT_EQ(LeadingInt(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// A sign counts only directly before a digit, so "- 5" and "--5" give 0. Values outside the range
// clamp instead of wrapping: 4294967296 gives INT32_MAX, not 0. The last literal is split because
// a hex escape would otherwise take the 5 as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Table, LeadingIntCases,
    ::testing::Values(IntCase{"", 0}, IntCase{"0", 0}, IntCase{"42", 42}, IntCase{"-7", -7},
                      IntCase{"+9", 9}, IntCase{"  \t12", 12}, IntCase{"12abc", 12},
                      IntCase{"12 34", 12}, IntCase{"abc", 0}, IntCase{"-", 0},
                      IntCase{"- 5", 0}, IntCase{"--5", 0}, IntCase{"0x1F", 0},
                      IntCase{"007", 7}, IntCase{"3,4", 3}, IntCase{"2147483647", INT32_MAX},
                      IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", INT32_MAX},
                      IntCase{"-2147483649", INT32_MIN}, IntCase{"4294967296", INT32_MAX},
                      IntCase{"99999999999999999999999999999999", INT32_MAX},
                      IntCase{"-99999999999999999999999999999999", INT32_MIN},
                      IntCase{"\xff\x80" "5", 0}));

struct WordCase {
    const char* text;
    std::uint32_t value;
};

void PrintTo(const WordCase& c, std::ostream* os) { PrintText(c.text, os); }

class LeadingWordCases : public ::testing::TestWithParam<WordCase> {};

TEST_P(LeadingWordCases, ReadsTheWord) {
    EXPECT_EQ(LeadingWord(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// A negative text gives the two's complement bits, so "-1" is 0xFFFFFFFF. The limits differ by
// sign: positive numbers clamp at 4294967295, negative ones at -2147483648, which is why
// "-2147483649" still gives 0x80000000.
INSTANTIATE_TEST_SUITE_P(
    Table, LeadingWordCases,
    ::testing::Values(WordCase{"", 0}, WordCase{"96", 96}, WordCase{" 15x", 15},
                      WordCase{"4294967295", 0xFFFFFFFFu}, WordCase{"-1", 0xFFFFFFFFu},
                      WordCase{"2147483648", 0x80000000u}, WordCase{"-2147483648", 0x80000000u},
                      WordCase{"4294967296", 0xFFFFFFFFu},
                      WordCase{"-2147483649", 0x80000000u},
                      WordCase{"123456789012345678901234567890", 0xFFFFFFFFu}));

TEST(LeadingNumber, AVeryLongRunOfDigitsStaysSaturated) {
    std::string digits(5000, '9');
    EXPECT_EQ(LeadingInt(digits.c_str()), INT32_MAX);
    EXPECT_EQ(LeadingInt(("-" + digits).c_str()), INT32_MIN);
    EXPECT_EQ(LeadingWord(digits.c_str()), 0xFFFFFFFFu);
}

}  // namespace
