// The ASCII code in the real window: the OEM characters of code page 437
// are drawn as they are (box drawing, shades, Greek), in Text and in the
// character part of Hex Dump, unless "OemGlyphs=0" keeps the ANSI
// look-alikes; a copy gives them as Unicode text beside the ANSI text it
// always gave; a frozen title keeps them when the code changes. Captures
// beside the test program: oem-text.bmp, oem-hex.bmp, oem-ansi.bmp,
// oem-title.bmp.
#include <gtest/gtest.h>

#include <string>

#include "command_support.h"
#include "support/glyph_cells.h"
#include "support/win_scratch.h"
#include "viewer/window/paint_wide.h"

namespace {

using cmdtest::Capture;
using cmdtest::Click;
using glyphcells::Cell;

enum class Shape { Letter, Vertical, Horizontal, Cross, Shade, Block };

struct Glyph {
    unsigned char byte;
    wchar_t drawn;
    Shape shape;
};

const Glyph kGlyphs[] = {
    {0xB0, 0x2591, Shape::Shade},      {0xB1, 0x2592, Shape::Shade},
    {0xB2, 0x2593, Shape::Shade},      {0xB3, 0x2502, Shape::Vertical},
    {0xB4, 0x2524, Shape::Vertical},   {0xB5, 0x2561, Shape::Vertical},
    {0xBA, 0x2551, Shape::Vertical},   {0xC4, 0x2500, Shape::Horizontal},
    {0xCD, 0x2550, Shape::Horizontal}, {0xC5, 0x253C, Shape::Cross},
    {0xDB, 0x2588, Shape::Block},      {0xE0, 0x03B1, Shape::Letter},
    {0xE2, 0x0393, Shape::Letter},     {0xE3, 0x03C0, Shape::Letter},
    {0xE4, 0x03A3, Shape::Letter},     {0xE5, 0x03C3, Shape::Letter},
    {0xEC, 0x221E, Shape::Letter},
};
constexpr int kGlyphCount = sizeof kGlyphs / sizeof kGlyphs[0];

// What the system's OEM-to-ANSI conversion makes of a byte: what the ASCII
// code showed before.
char AnsiOf(unsigned char byte) {
    char in[2] = {static_cast<char>(byte), 0}, out[2] = {};
    OemToCharBuffA(in, out, 1);
    return out[0];
}

bool HasShape(const Cell& c, Shape shape) {
    switch (shape) {
    case Shape::Vertical: return glyphcells::VerticalThrough(c);
    case Shape::Horizontal: return glyphcells::HorizontalThrough(c);
    case Shape::Cross: return glyphcells::VerticalThrough(c) && glyphcells::HorizontalThrough(c);
    case Shape::Shade: return glyphcells::Covers(c, 0.15, 0.95);
    case Shape::Block: return glyphcells::Covers(c, 0.7, 1.0);
    case Shape::Letter: return true;
    }
    return false;
}

// The display font and the one the OEM characters are drawn in.
struct Fonts {
    HFONT display, wide;
};

Fonts FontsOf(const ViewerWindow& w) {
    HFONT display = w.state().font.get();
    HDC dc = GetDC(w.hwnd());
    HGDIOBJ old = SelectObject(dc, display);
    const HFONT wide = WideTextFont(dc);
    SelectObject(dc, old);
    ReleaseDC(w.hwnd(), dc);
    return Fonts{display, wide};
}

// Checks the cell of glyph g at column `column` of screen row `row`: drawn
// as its OEM character (`oem`) or as its ANSI look-alike.
void ExpectGlyph(const ViewerWindow& w, const Capture& shot, int row, int column, const Glyph& g,
                 bool oem) {
    const ViewerState& s = w.state();
    const int cw = s.charWidth, h = s.lineHeight;
    const Cell cell = glyphcells::FromCapture(shot, column * cw, row * h, cw, h,
                                              GetSysColor(COLOR_WINDOW));
    const Fonts f = FontsOf(w);
    const double asDrawn = glyphcells::Overlap(cell, glyphcells::Drawn(f.wide, {g.drawn}, cw, h));
    const double asAnsi = glyphcells::Overlap(
        cell, glyphcells::Drawn(f.display, {static_cast<wchar_t>(static_cast<unsigned char>(
                                               AnsiOf(g.byte)))},
                                cw, h, true));
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{g.byte} << std::dec
                                    << " overlap with the OEM character " << asDrawn
                                    << ", with the ANSI look-alike " << asAnsi);
    if (oem) {
        EXPECT_GE(asDrawn, 0.6);
        EXPECT_GT(asDrawn, asAnsi);
        EXPECT_TRUE(HasShape(cell, g.shape));
    } else {
        EXPECT_GE(asAnsi, 0.6);
        EXPECT_GT(asAnsi, asDrawn);
        if (g.shape != Shape::Letter) {
            EXPECT_FALSE(HasShape(cell, g.shape)) << "the look-alikes do not look like that";
        }
    }
}

class OemGlyphs : public ::testing::Test {
protected:
    void SetUp() override { ResetOptions(); }
    void TearDown() override { ResetOptions(); }
};

TEST_F(OemGlyphs, TheAsciiCodeDrawsTheOemCharacters) {
    std::string spaced, joined;
    for (const Glyph& g : kGlyphs) {
        spaced += std::string(1, static_cast<char>(g.byte)) + " ";
        joined += static_cast<char>(g.byte);
    }
    struct Case {
        const char* name;
        int format;       // 0 Text, 1 Hex Dump
        int oemGlyphs;    // the setting
        const char* shot;
    } const cases[] = {
        {"text", 0, 1, "oem-text.bmp"},
        {"hex_dump", 1, 1, "oem-hex.bmp"},
        {"ansi_look_alikes_kept", 0, 0, "oem-ansi.bmp"},
        {"hex_dump_ansi_look_alikes_kept", 1, 0, nullptr},
    };
    // A box below the glyphs, for a look at the capture.
    const std::string text = winscratch::WriteFile(
        "oem-glyphs.txt", spaced + "\r\n\xC9\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xBB\r\n"
                                   "\xBA \xE0\xE1 \xBA\xB0\xB1\xBA\r\n"
                                   "\xC8\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xBC\r\n");
    const std::string dump = winscratch::WriteFile("oem-glyphs.bin", joined);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetOptions();
        g_displayOptions.charCode = 1;
        g_displayOptions.oemGlyphs = c.oemGlyphs;
        ApplyCharCode();
        ViewerWindow w(640, 80);
        w.Load(c.format == 0 ? text : dump);
        if (c.format == 1) w.Command(IDM_HEX);
        ASSERT_EQ(g_displayOptions.format, c.format);
        const Capture shot(w.hwnd());
        if (c.shot != nullptr) shot.Save(winscratch::ProgramDir() + "\\" + c.shot);
        if (c.format == 0) {  // every other column
            for (int i = 0; i < kGlyphCount; ++i)
                ExpectGlyph(w, shot, 0, 2 * i, kGlyphs[i], c.oemGlyphs != 0);
            continue;
        }
        // Hex Dump: the character part ends each row.
        ASSERT_NE(w.LineText(0).find("B0B1B2B3 B4B5BAC4"), std::string::npos) << w.LineText(0);
        const int perRow = static_cast<int>(w.LineOffset(1) - w.LineOffset(0));
        ASSERT_GT(perRow, 0);
        for (int i = 0; i < kGlyphCount; ++i) {
            const int row = i / perRow;
            const int inRow = row < kGlyphCount / perRow ? perRow : kGlyphCount % perRow;
            const int first = static_cast<int>(w.LineText(row).size()) - inRow;
            ExpectGlyph(w, shot, row, first + i % perRow, kGlyphs[i], c.oemGlyphs != 0);
        }
    }
}

TEST_F(OemGlyphs, CopyGivesTheCharactersAndTheAnsiTextOfBefore) {
    const std::string lines[] = {"\xC9\xCD\xBB \xE0\xE1\xE2 \xB0\x01", "\xC8\xCD\xBC \xE3\xE4\xE5"};
    const std::wstring drawn[] = {L"\x2554\x2550\x2557 \x03B1\x00DF\x0393 \x2591\x00B7",
                                  L"\x255A\x2550\x255D \x03C0\x03A3\x03C3"};
    // What the ASCII code always put on the clipboard: the system's
    // conversion, a control byte as a middle dot.
    std::string ansi;
    for (const std::string& line : lines) {
        for (char b : line) ansi += b == '\x01' ? '\xB7' : AnsiOf(static_cast<unsigned char>(b));
        ansi += "\r\n";
    }
    std::wstring ansiWide(ansi.size(), L'\0');
    ansiWide.resize(static_cast<size_t>(MultiByteToWideChar(
        CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &ansiWide[0],
        static_cast<int>(ansiWide.size()))));
    const std::wstring unicode = drawn[0] + L"\r\n" + drawn[1] + L"\r\n";
    struct Case {
        int oemGlyphs;
        std::wstring wide;  // CF_UNICODETEXT
    } const cases[] = {{1, unicode}, {0, ansiWide}};
    const std::string path =
        winscratch::WriteFile("oem-copy.txt", lines[0] + "\r\n" + lines[1] + "\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oemGlyphs);
        ResetOptions();
        g_displayOptions.charCode = 1;
        g_displayOptions.oemGlyphs = c.oemGlyphs;
        ApplyCharCode();
        ViewerWindow w;
        w.Load(path);
        Click(w, 0);
        Click(w, 1, MK_SHIFT);
        w.Command(IDM_COPY);
        ASSERT_TRUE(OpenClipboard(w.hwnd()));
        HANDLE wide = GetClipboardData(CF_UNICODETEXT);
        HANDLE narrow = GetClipboardData(CF_TEXT);
        std::wstring gotWide;
        std::string gotNarrow;
        if (wide != nullptr) {
            gotWide = static_cast<const wchar_t*>(GlobalLock(wide));
            GlobalUnlock(wide);
        }
        if (narrow != nullptr) {
            gotNarrow = static_cast<const char*>(GlobalLock(narrow));
            GlobalUnlock(narrow);
        }
        CloseClipboard();
        EXPECT_TRUE(gotWide == c.wide);
        EXPECT_EQ(gotNarrow, ansi);
    }
}

// A title frozen in the ASCII code keeps its characters when the code
// changes: its text was laid out in that code.
TEST_F(OemGlyphs, AFrozenTitleKeepsItsCharacters) {
    g_displayOptions.charCode = 1;
    ApplyCharCode();
    ViewerWindow w(640, 96);
    w.Load(winscratch::WriteFile("oem-title.txt", "\xC9\xCD\xBB\r\n\xBA \xBA\r\n\xC8\xCD\xBC\r\n"));
    Click(w, 0);
    w.Command(IDM_FREEZETITLE);
    ASSERT_EQ(w.state().titleLines.last, 1);
    w.Command(IDM_CODE_FIRST + 0);  // ANSI
    ASSERT_EQ(g_displayOptions.charCode, 0);
    const Capture shot(w.hwnd());
    shot.Save(winscratch::ProgramDir() + "\\oem-title.bmp");
    const Glyph doubleLine = {0xCD, 0x2550, Shape::Horizontal};
    ExpectGlyph(w, shot, 0, 1, doubleLine, true);
    // The page below is in ANSI now: the same byte is a letter there.
    EXPECT_EQ(w.LineText(0), "\xC9\xCD\xBB");
}

}  // namespace
