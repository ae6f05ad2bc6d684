/*
 * Checks the conversions between bytes and their hex or display text. HexToBytes is tested on
 * well-formed and malformed text, BytesToHex on its digits, terminator and return value, and the
 * two are then chained so that each byte value must survive the round trip. BytesToText is checked
 * with the translation tables that GetTranslationTable picks from display flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/engine/engine.h"
#include "viewer/search/hex_text.h"

namespace {

struct HexCase {
    const char* name;
    std::string text;
    // A count of bytes, or for a bad character at index i the value -(i + 1). In "41 42 x" the x
    // is at index 6, which gives -7. The added one keeps a fault at index 0 apart from the valid
    // count 0 of blank text.
    std::int32_t want;                 // HexToBytes's result
    std::vector<unsigned char> bytes;  // when want >= 0
};

void PrintTo(const HexCase& c, std::ostream* os) { *os << c.name; }

class HexToBytesCases : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexToBytesCases, Converts) {
    const HexCase& c = GetParam();
    // A lone digit takes a whole byte, so "4 2 6" turns five characters into three bytes. Half the
    // length plus two covers that worst case and leaves room to spare.
    std::vector<unsigned char> dest(c.text.size() / 2 + 2, 0xEE);
    std::int32_t n = HexToBytes(dest.data(), c.text.data(), static_cast<std::int32_t>(c.text.size()));
    // Must stop the test on a mismatch, since n sets the end of the range copied from dest below.
    ASSERT_EQ(n, c.want);
    if (n >= 0) {
        EXPECT_EQ(std::vector<unsigned char>(dest.begin(), dest.begin() + n), c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HexToBytesCases,
    ::testing::Values(
        HexCase{"lone_digit_is_high", "4", 1, {0x40}},
        HexCase{"blank_ends_a_half_byte", "4 1", 2, {0x40, 0x10}},
        HexCase{"odd_count", "414", 2, {0x41, 0x40}},
        HexCase{"pairs_with_blanks", "41 42", 2, {0x41, 0x42}},
        HexCase{"pairs_without_blanks", "4142", 2, {0x41, 0x42}},
        HexCase{"lower_and_upper", "aBcD", 2, {0xAB, 0xCD}},
        HexCase{"digits_and_letters", "09 fF", 2, {0x09, 0xFF}},
        HexCase{"leading_and_trailing_blanks", "  41  ", 1, {0x41}},
        HexCase{"blanks_between_digits_of_a_pair", "4 2 6", 3, {0x40, 0x20, 0x60}},
        HexCase{"only_blanks", "   ", 0, {}},
        HexCase{"empty", "", 0, {}},
        HexCase{"bad_second", "4G", -2, {}},
        HexCase{"bad_first", "G", -1, {}},
        HexCase{"bad_after_blanks", "41 42 x", -7, {}},
        HexCase{"tab_is_no_blank", "41\t", -3, {}},
        HexCase{"sixty_four_digits", std::string(64, 'f'), 32, std::vector<unsigned char>(32, 0xFF)}),
    [](const auto& info) { return std::string(info.param.name); });

// The G lies just past the count of 4. Reading it would return -5 instead of 2, so this shows that
// the count, not the terminator, ends the input.
TEST(HexToBytes, ReadsOnlyTheCountGiven) {
    unsigned char dest[4] = {0, 0, 0, 0};
    EXPECT_EQ(HexToBytes(dest, "4142G", 4), 2);
    EXPECT_EQ(dest[1], 0x42);
}

struct ToHexCase {
    std::vector<unsigned char> bytes;
    std::int32_t count;
    std::string want;
};

class BytesToHexCases : public ::testing::TestWithParam<ToHexCase> {};

TEST_P(BytesToHexCases, WritesUppercasePairs) {
    const ToHexCase& c = GetParam();
    char dest[80];
    // With no zero in the buffer beforehand, the string built from dest ends properly only if
    // BytesToHex writes its own terminator, also for a count of 0 or -1. The longest row needs 64
    // digits and that zero, which fits in 80.
    std::fill(std::begin(dest), std::end(dest), 'x');
    EXPECT_EQ(BytesToHex(dest, c.bytes.data(), c.count), static_cast<std::int32_t>(c.want.size()));
    EXPECT_EQ(std::string(dest), c.want);
}

// The count is separate from the vector, so one byte with count 0 or -1 must still give empty text
// and a result of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BytesToHexCases,
    ::testing::Values(ToHexCase{{0x41, 0x42, 0x63}, 3, "414263"},
                      ToHexCase{{0x00, 0x0D, 0xAB, 0xFF}, 4, "000DABFF"},
                      ToHexCase{{0x41}, 0, ""}, ToHexCase{{0x41}, -1, ""},
                      ToHexCase{std::vector<unsigned char>(32, 0xE9), 32, [] {
                                    std::string s;
                                    for (int i = 0; i < 32; ++i) s += "E9";
                                    return s;
                                }()}));

TEST(HexRoundTrip, BytesToHexReadsBackThroughHexToBytes) {
    std::vector<unsigned char> bytes(32);
    // Eight blocks of 32 cover all 256 byte values, and 32 bytes is also the longest input in the
    // tables above.
    for (int start = 0; start < 256; start += 32) {
        for (int k = 0; k < 32; ++k) bytes[k] = static_cast<unsigned char>(start + k);
        // Room for 64 digits and the terminator. Only the 64 digits are handed back to HexToBytes,
        // for which a zero would be a bad character.
        char hex[65];
        unsigned char back[32];
        ASSERT_EQ(BytesToHex(hex, bytes.data(), 32), 64);
        ASSERT_EQ(HexToBytes(back, hex, 64), 32);
        EXPECT_EQ(std::vector<unsigned char>(back, back + 32), bytes);
    }
}

struct TextCase {
    const char* name;
    std::uint32_t flags;  // display flags choosing the table
    std::vector<unsigned char> bytes;
    std::string want;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class BytesToTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(BytesToTextCases, DrawsTheBytesThroughTheTable) {
    const TextCase& c = GetParam();
    char dest[40];
    // The same letters come from 0x41 in the default table and from 0xC1 in the EBCDIC one, so a
    // wrong table shows up at once. For the empty row data() may be null, with a length of 0.
    BytesToText(dest, c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()),
                GetTranslationTable(c.flags));
    EXPECT_EQ(std::string(dest), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BytesToTextCases,
    ::testing::Values(TextCase{"ansi_letters", 0, {0x41, 0x42, 0x63}, "ABc"},
                      TextCase{"controls_are_dots", 0, {0x00, 0x0D}, "\xB7\xB7"},
                      TextCase{"ebcdic_letters", DF_CODE_EBCDIC, {0xC1, 0xC2, 0x83}, "ABc"},
                      TextCase{"nothing", 0, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
