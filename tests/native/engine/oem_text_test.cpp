// The ASCII code with the OEM characters: lines hold the OEM bytes, laid out
// exactly as the ASCII table lays them out, and give back both the OEM
// characters (for drawing and the Unicode copy) and the ANSI text the ASCII
// table gave (for the ANSI copy).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/scratch.h"
#include "viewer/engine/line_reader.h"
#include "viewer/engine/oem_text.h"
#include "viewer/engine/unicode.h"

namespace {

constexpr std::uint32_t kOem = DF_CODE_ASCII | DF_OEM_GLYPHS;

TEST(OemText, TheTableKeepsTheBytesAndMarksTheControls) {
    struct Case {
        std::uint32_t flags;
        unsigned byte, kept;
    } const cases[] = {
        {kOem, 0xB3, 0xB3}, {kOem, 0x82, 0x82}, {kOem, 0xE0, 0xE0}, {kOem, 0x41, 0x41},
        {kOem, 0xFF, 0xFF}, {kOem, 0x7F, 0x7F}, {kOem, 0x20, 0x20},
        {kOem, 0x00, kOemControl}, {kOem, 0x0A, kOemControl}, {kOem, 0x0D, kOemControl},
        {kOem, 0x1F, kOemControl}, {kOem, 0x09, 0x09}, {kOem, 0x0C, 0x0C},
        {kOem | DF_KEEP_FORMFEED, 0x0C, 0x0C},
        // The bit means nothing outside the ASCII code.
        {DF_OEM_GLYPHS, 0xB3, 0xB3}, {DF_OEM_GLYPHS, 0x0A, 0xB7},
        {DF_OEM_GLYPHS | DF_CODE_EBCDIC, 0xC1, 0x41},
        {kOem | DF_CODE_EBCDIC, 0xC1, 0x41},
        // Without it, the ASCII code is the ANSI look-alikes, as before.
        {DF_CODE_ASCII, 0xB3, 0xA6}, {DF_CODE_ASCII, 0xE0, 0x61},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTranslationTable(c.flags)[c.byte], c.kept)
            << "flags 0x" << std::hex << c.flags << " byte 0x" << c.byte;
    EXPECT_TRUE(LinesAreOem(kOem));
    EXPECT_FALSE(LinesAreOem(DF_CODE_ASCII));
    EXPECT_FALSE(LinesAreOem(DF_OEM_GLYPHS));
    EXPECT_FALSE(LinesAreOem(kOem | DF_CODE_EBCDIC));
    EXPECT_FALSE(LinesAreOem(kOem | DF_CODE_UTF8));
}

TEST(OemText, BytesDrawTheirOemCharacters) {
    struct Case {
        unsigned byte;
        std::uint16_t drawn;
    } const cases[] = {
        // Shades, box drawing, blocks.
        {0xB0, 0x2591}, {0xB1, 0x2592}, {0xB2, 0x2593}, {0xB3, 0x2502}, {0xB4, 0x2524},
        {0xB5, 0x2561}, {0xC4, 0x2500}, {0xC5, 0x253C}, {0xC9, 0x2554}, {0xCD, 0x2550},
        {0xBB, 0x2557}, {0xDB, 0x2588}, {0xDF, 0x2580},
        // Greek and signs that the ANSI look-alikes made Latin.
        {0xE0, 0x03B1}, {0xE1, 0x00DF}, {0xE2, 0x0393}, {0xE3, 0x03C0}, {0xE4, 0x03A3},
        {0xE5, 0x03C3}, {0xEC, 0x221E}, {0xF7, 0x2248}, {0xFB, 0x221A}, {0xFE, 0x25A0},
        // Letters both codes have, and the house of 0x7F.
        {0x82, 0x00E9}, {0x80, 0x00C7}, {0x9E, 0x20A7}, {0xFA, 0x00B7}, {0xFF, 0x00A0},
        {0x41, 'A'}, {0x20, ' '}, {0x7F, 0x2302},
        // Control bytes show the symbols of the ASCII table.
        {kOemControl, 0x00B7}, {0x09, 0x00A4}, {0x0C, 0x00F0},
    };
    const std::uint16_t* units = OemTextUnits();
    for (const Case& c : cases)
        EXPECT_EQ(units[c.byte], c.drawn) << "byte 0x" << std::hex << c.byte;
}

// Every byte of a file: through the OEM table and back to ANSI it is what the
// ASCII table made of it, and its UTF-8 is its character's.
TEST(OemText, EveryByteGivesTheAsciiTablesTextBack) {
    const unsigned char* oem = GetTranslationTable(kOem);
    const unsigned char* ascii = GetTranslationTable(DF_CODE_ASCII);
    for (int b = 0; b < 256; ++b) {
        unsigned char ansi = 0;
        OemTextToAnsi(&oem[b], 1, &ansi);
        EXPECT_EQ(ansi, ascii[b]) << "byte 0x" << std::hex << b;
        unsigned char utf8[4], expected[4];
        const std::int32_t n = OemTextToUtf8(&oem[b], 1, utf8);
        ASSERT_EQ(n, EncodeUtf8(OemTextUnits()[oem[b]], expected));
        EXPECT_EQ(std::string(utf8, utf8 + n), std::string(expected, expected + n));
    }
    const unsigned char ends[] = {'\r', '\n'};
    unsigned char out[2];
    OemTextToAnsi(ends, 2, out);
    EXPECT_EQ(out[0], '\r');
    EXPECT_EQ(out[1], '\n');
}

struct Got {
    FileOffset offset, end;
    std::string text;
    std::uint32_t flags;
};

std::vector<Got> ReadAll(const std::string& path, const Layout& layout) {
    ViewedFile file{};
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    LineReader reader(&file, &layout, 0);
    std::vector<Got> lines;
    ReadLine line;
    while (reader.Next(&line))
        lines.push_back({line.offset, line.end,
                         std::string(reinterpret_cast<const char*>(line.text), line.length),
                         line.flags});
    EXPECT_EQ(reader.stop(), ReaderStop::EndOfFile);
    return lines;
}

// The same lines in every format, wrapped or not, tabs expanded or not: only
// the characters differ, and they convert back to what the ASCII table drew.
TEST(OemText, LinesAreLaidOutAsTheAsciiTableLaysThemOut) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) {
        bytes += static_cast<char>(i % 256);
        bytes += "\xC9\xCD\xCD\xBB text \xB0\xB1\xB2\t\xE0\xE1\xE2";
        if (i % 7 == 0) bytes += "\r\n";
        if (i % 11 == 0) bytes += "\x0C";
    }
    const std::string path = scratch::WriteFile("oem-layout.txt", bytes);
    for (int format = 0; format < kFormatCount; ++format) {
        for (std::uint32_t flags : {0u, DF_WRAP, DF_EXPAND_TABS, DF_WRAP | DF_EXPAND_TABS}) {
            SCOPED_TRACE(std::string(kFormatNames[format]) + " flags " + std::to_string(flags));
            const Layout ascii{kFormatters[format], flags | DF_CODE_ASCII, 70, 8};
            const Layout oem{kFormatters[format], flags | kOem, 70, 8};
            const std::vector<Got> a = ReadAll(path, ascii), o = ReadAll(path, oem);
            ASSERT_EQ(a.size(), o.size());
            ASSERT_GT(a.size(), 100u);
            for (size_t k = 0; k < a.size(); ++k) {
                ASSERT_EQ(o[k].offset, a[k].offset) << "line " << k;
                ASSERT_EQ(o[k].end, a[k].end) << "line " << k;
                ASSERT_EQ(o[k].flags, a[k].flags) << "line " << k;
                std::string back(o[k].text.size(), '\0');
                OemTextToAnsi(reinterpret_cast<const unsigned char*>(o[k].text.data()),
                              static_cast<std::int32_t>(o[k].text.size()),
                              reinterpret_cast<unsigned char*>(&back[0]));
                ASSERT_EQ(back, a[k].text) << "line " << k;
            }
        }
    }
}

}  // namespace
