/*
 * Compares the built-in OEM 437 tables entry by entry with what the running system's conversion
 * gives, then spot-checks the table chosen by DF_CODE_ASCII.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "viewer/engine/engine.h"
#include "viewer/engine/oem.h"

namespace {

TEST(OemTable, BuiltInTableMatchesTheSystemConversion) {
    ASSERT_EQ(GetOEMCP(), 437u) << "the test environment pins the OEM code page to 437";
    // The expected values are ANSI bytes, so they hang on this code page too; the Unicode test
    // below does not.
    ASSERT_EQ(GetACP(), 1252u);
    unsigned char system[kOemUpperCount];
    ConvertOemUpper(system);
    // Entry i stands for byte 0x20 + i: 0x82 is entry 0x62.
    for (int i = 0; i < kOemUpperCount; ++i)
        EXPECT_EQ(system[i], kOem437ToAnsi[i]) << "OEM byte 0x" << std::hex << (0x20 + i);
}

TEST(OemTable, BuiltInCharactersMatchTheSystemCodePage) {
    ASSERT_EQ(GetOEMCP(), 437u) << "the test environment pins the OEM code page to 437";
    std::uint16_t system[kOemUpperCount];
    ConvertOemUpperToUnicode(system);
    for (int i = 0; i < kOemUpperCount; ++i)
        EXPECT_EQ(system[i], kOem437ToUnicode[i]) << "OEM byte 0x" << std::hex << (0x20 + i);
    // The glyph of 0x7F, not the control character the plain conversion gives.
    EXPECT_EQ(system[0x7F - 0x20], 0x2302);
}

TEST(OemTable, AsciiTableUsesTheSystemConversion) {
    const unsigned char* t = GetTranslationTable(DF_CODE_ASCII);
    EXPECT_EQ(t[0x82], 0xE9);
    // Bytes below 0x20 have no entry in the tables compared above.
    EXPECT_EQ(t[0x0C], 0xF0);
    EXPECT_EQ(t[0x09], 0xA4);
    EXPECT_EQ(t[0x01], 0xB7);
}

}  // namespace
