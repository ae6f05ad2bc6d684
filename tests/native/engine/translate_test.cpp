/*
 * Checks which character is drawn for a byte of the file, by looking the byte up in the table that
 * GetTranslationTable returns for a set of flags. Single bytes where the code pages and the
 * control characters differ are rows of a parameterized test; whole ranges are walked in loops.
 * The last test calls the function several times in a row, because the flags of one call must not
 * show in the table of the next.
 */
#include <gtest/gtest.h>

#include "viewer/engine/engine.h"
#include "viewer/engine/oem.h"

namespace {

struct Mapping {
    std::uint32_t flags;
    unsigned byte;
    unsigned drawn;
};

void PrintTo(const Mapping& m, std::ostream* os) {
    *os << "flags 0x" << std::hex << m.flags << " byte 0x" << m.byte;
}

class TranslationCases : public ::testing::TestWithParam<Mapping> {};

TEST_P(TranslationCases, MapsTheByte) {
    const Mapping& m = GetParam();
    EXPECT_EQ(GetTranslationTable(m.flags)[m.byte], m.drawn)
        << "flags 0x" << std::hex << m.flags << " byte 0x" << m.byte;
}

// No code flag at all means ANSI, so the plain 0 used in the tests below asks for the same table.
constexpr std::uint32_t ANSI = 0;
constexpr std::uint32_t ASCII = DF_CODE_ASCII;
constexpr std::uint32_t EBCDIC = DF_CODE_EBCDIC;

// With both code flags set EBCDIC wins: 0x82 gives 0x62 and not the 0xE9 of ASCII. The form feed
// flag changes 0x0C under ANSI and ASCII but not under EBCDIC, where it stays 0xB7.
INSTANTIATE_TEST_SUITE_P(
    Table, TranslationCases,
    ::testing::Values(
        Mapping{ANSI, 0x41, 0x41}, Mapping{ANSI, 0x0A, 0xB7}, Mapping{ANSI, 0x00, 0xB7},
        Mapping{ANSI, 0x1F, 0xB7}, Mapping{ANSI, 0x09, 0xA4}, Mapping{ANSI, 0x0C, 0xF0},
        Mapping{ANSI | DF_KEEP_FORMFEED, 0x0C, 0x0C}, Mapping{ANSI, 0xE9, 0xE9},
        Mapping{ANSI, 0x20, 0x20}, Mapping{ANSI, 0xFF, 0xFF},
        Mapping{ASCII, 0x82, 0xE9}, Mapping{ASCII, 0x0C, 0xF0}, Mapping{ASCII, 0x09, 0xA4},
        Mapping{ASCII | DF_KEEP_FORMFEED, 0x0C, 0x0C}, Mapping{ASCII, 0x01, 0xB7},
        Mapping{ASCII, 0x41, 0x41}, Mapping{ASCII, 0xE1, 0xDF},
        Mapping{EBCDIC, 0xC1, 0x41}, Mapping{EBCDIC, 0x81, 0x61}, Mapping{EBCDIC, 0xF5, 0x35},
        Mapping{EBCDIC, 0x40, 0x20}, Mapping{EBCDIC, 0x5B, 0x24}, Mapping{EBCDIC, 0x25, 0xB7},
        Mapping{EBCDIC, 0x0C, 0xB7}, Mapping{EBCDIC | DF_KEEP_FORMFEED, 0x0C, 0xB7},
        Mapping{EBCDIC, 0x09, 0xB7}, Mapping{EBCDIC, 0xE9, 0x5A}, Mapping{EBCDIC, 0xFF, 0xB7},
        Mapping{EBCDIC | ASCII, 0xC1, 0x41}, Mapping{EBCDIC | ASCII, 0x82, 0x62}));

TEST(Translation, AnsiIsIdentityAboveTheControls) {
    const unsigned char* t = GetTranslationTable(0);
    for (int b = 0x20; b < 256; ++b) ASSERT_EQ(t[b], b);
}

TEST(Translation, EbcdicLettersAndDigitsSitAtTheirPlaces) {
    const unsigned char* t = GetTranslationTable(DF_CODE_EBCDIC);
    // EBCDIC letters are not contiguous: a to i, j to r and s to z are three runs with gaps
    // between them, so each run is checked from its own start.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(t[0x81 + i], 'a' + i);
        EXPECT_EQ(t[0x91 + i], 'j' + i);
        EXPECT_EQ(t[0xC1 + i], 'A' + i);
        EXPECT_EQ(t[0xD1 + i], 'J' + i);
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t[0xA2 + i], 's' + i);
        EXPECT_EQ(t[0xE2 + i], 'S' + i);
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(t[0xF0 + i], '0' + i);
}

TEST(Translation, KeepFormFeedDoesNotLeakIntoTheNextCall) {
    // The result is dropped on purpose; only what the call may leave behind for the next one
    // matters.
    GetTranslationTable(DF_KEEP_FORMFEED);
    EXPECT_EQ(GetTranslationTable(0)[0x0C], 0xF0);
    GetTranslationTable(DF_CODE_ASCII | DF_KEEP_FORMFEED);
    EXPECT_EQ(GetTranslationTable(DF_CODE_ASCII)[0x0C], 0xF0);
}

}  // namespace
