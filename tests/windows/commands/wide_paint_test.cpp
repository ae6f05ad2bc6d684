// Wide text in the real window: a combining mark is drawn over its base, in
// the base's cells (as the composed character where the font has one, else
// centred over the base), never in the next cell; and emoji are drawn in the
// text's colour, as strong as the text. Capture beside the test program:
// clusters-page.bmp.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "command_support.h"
#include "support/glyph_cells.h"
#include "support/win_scratch.h"
#include "viewer/window/paint_wide.h"

namespace {

using cmdtest::Capture;
using glyphcells::Cell;

class WidePaint : public ::testing::Test {
protected:
    void SetUp() override {
        ResetOptions();
        g_displayOptions.charCode = kCharCodeUtf8;
        ApplyCharCode();
    }
    void TearDown() override { ResetOptions(); }
};

HFONT WideFontOf(const ViewerWindow& w) {
    HDC dc = GetDC(w.hwnd());
    HGDIOBJ old = SelectObject(dc, w.state().font.get());
    const HFONT wide = WideTextFont(dc);
    SelectObject(dc, old);
    ReleaseDC(w.hwnd(), dc);
    return wide;
}

TEST_F(WidePaint, MarksSitOverTheirBase) {
    struct Case {
        const char* name;
        const char* cluster;  // UTF-8
        wchar_t base;
        int columns;          // the base's
    } const cases[] = {
        {"e and an acute: composed", "e\xCC\x81", L'e', 1},
        {"A and a ring: composed", "A\xCC\x8A", L'A', 1},
        {"q and an acute: no composed letter, centred", "q\xCC\x81", L'q', 1},
        {"x, a dot below and a circumflex: centred", "x\xCC\xA3\xCC\x82", L'x', 1},
        {"Hangul jamo: one syllable", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", 0x1100, 2},
    };
    std::string bytes;
    for (const Case& c : cases) bytes += std::string(c.cluster) + " |\r\n";
    // A large face: marks of a few pixels more.
    std::strcpy(g_displayOptions.logFont.lfFaceName, "Courier New");
    g_displayOptions.pointSize = 20;
    ViewerWindow w(320, 32 * 6);
    w.Load(winscratch::WriteFile("clusters.txt", bytes));
    const Capture shot(w.hwnd());
    shot.Save(winscratch::ProgramDir() + "\\clusters-page.bmp");
    const ViewerState& s = w.state();
    const int cw = s.charWidth, h = s.lineHeight;
    const COLORREF back = GetSysColor(COLOR_WINDOW);
    const HFONT wide = WideFontOf(w);
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int span = c.columns * cw;
        const Cell cell = glyphcells::FromCapture(shot, 0, row * h, span, h, back);
        const Cell next = glyphcells::FromCapture(shot, span, row * h, cw, h, back);
        EXPECT_EQ(next.Count(), 0) << "ink in the cell after the cluster";
        // What the cluster adds to its base alone: its marks, over the base.
        const Cell marks = glyphcells::Without(cell, glyphcells::Drawn(wide, {c.base}, span, h));
        EXPECT_GE(marks.Count(), 2);
        const double centre = glyphcells::InkCentreX(marks);
        EXPECT_GE(centre, span / 4.0);
        EXPECT_LE(centre, span * 3 / 4.0);
        ++row;
    }
}

// Emoji are drawn by glyph index from an emoji face, over the text. Drawn
// smoothed beside text that is not, a face of thin outlines came out pale
// grey, never reaching the text's colour.
TEST_F(WidePaint, EmojiAreDrawnAsStrongAsTheText) {
    ViewerWindow w(320, 16 * 4);
    w.Load(winscratch::WriteFile("emoji.txt", "\xF0\x9F\x98\x80 \xF0\x9F\x9A\x80 ok\r\n"));
    const Capture shot(w.hwnd());
    shot.Save(winscratch::ProgramDir() + "\\emoji-line.bmp");
    const ViewerState& s = w.state();
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    auto inText = [&](int column, int columns) {
        int n = 0;
        for (int y = 0; y < s.lineHeight; ++y)
            for (int x = column * s.charWidth; x < (column + columns) * s.charWidth; ++x)
                n += shot.At(x, y) == text;
        return n;
    };
    const int letters = inText(6, 2);
    ASSERT_GT(letters, 0) << "'ok' is drawn in the text colour";
    EXPECT_GE(inText(0, 2), letters / 2) << "the first emoji";
    EXPECT_GE(inText(3, 2), letters / 2) << "the second emoji";
}

}  // namespace
