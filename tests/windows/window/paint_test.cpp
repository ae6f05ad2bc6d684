// What a painted page shows, checked by the colours of its pixels (never by
// glyph shapes: the fonts are not Windows' own).
#include <gtest/gtest.h>

#include <string>

#include "support/viewer_fixture.h"
#include "support/win_scratch.h"

namespace {

// Complements each channel, so applying it twice gives the colour back: RGB(255, 255, 0) becomes
// RGB(0, 0, 255).
COLORREF Inverted(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

class PaintTest : public ::testing::Test {
protected:
    ViewerWindow w{640, 320};
    // Bound to the window's state, so `w` must stay declared before it: members are initialised in
    // the order of their declaration.
    ViewerState& s = w.state();
    int h = 0, cw = 0;

    // Set the display flags before calling this, since the relayout comes first. A failed ASSERT
    // in here leaves only this helper, and the test goes on.
    void Show(const std::string& name, const std::string& bytes) {
        w.Send(WMU_RELAYOUT, 0, 0);  // the flags may have changed
        w.Load(winscratch::WriteFile(name, bytes));
        InvalidateRect(w.hwnd(), nullptr, FALSE);
        w.Settle();
        // The cell size is read after the load, and every pixel position in the tests is computed
        // from it.
        h = s.lineHeight;
        cw = s.charWidth;
        ASSERT_GT(h, 4);
        ASSERT_GT(cw, 2);
    }
    // A point on row `row`, `x` pixels from the left, halfway down the row.
    COLORREF At(int x, int row) { return w.Pixel(x, row * h + h / 2); }
};

TEST_F(PaintTest, OrdinaryMarkedAndSelectedRows) {
    Show("rows.txt", "zero\r\none\r\ntwo\r\nthree\r\n");
    // Far to the right of these short texts, so the probe meets the row's background and not a
    // glyph.
    const int right = s.clientWidth - 4;
    EXPECT_EQ(At(right, 0), GetSysColor(COLOR_WINDOW));

    AddMark(&s.marks, s.lines.entries[s.lines.current + 1].offset, LF_MARKED);
    ApplyMarks(&s.lines, &s.marks);
    s.selStart = s.lines.entries[s.lines.current + 1].offset;
    // The end is exclusive: it is the offset where row 3 starts, so row 3 must keep the plain
    // window colour.
    s.selEnd = s.lines.entries[s.lines.current + 3].offset;  // rows 1 and 2
    InvalidateRect(w.hwnd(), nullptr, FALSE);
    w.Settle();
    EXPECT_EQ(At(right, 0), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(At(right, 1), Inverted(s.highlightBack)) << "marked, then inverted by the selection";
    EXPECT_EQ(At(right, 2), Inverted(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(At(right, 3), GetSysColor(COLOR_WINDOW));
}

TEST_F(PaintTest, EndOfLineMarkersAreGreen) {
    g_displayOptions.flags = DF_FIXED_LENGTH;
    g_displayOptions.lineLength = 20;
    // The rows show 20, 5 and 11 characters, so a marker would begin just after that many cells.
    // Adding 2 + cw / 2 puts each probe inside the first cell past the text.
    Show("markers.txt", std::string(50, 't') + "\r\nshort\r\nno line end");
    const COLORREF green = RGB(0, 255, 0);
    // Rows: the truncated line, "short", the incomplete last line.
    EXPECT_EQ(At(20 * cw + 2 + cw / 2, 0), green) << "after a line cut at 20 characters";
    EXPECT_EQ(At(5 * cw + 2 + cw / 2, 1), GetSysColor(COLOR_WINDOW)) << "a whole line has none";
    EXPECT_EQ(At(11 * cw + 2 + cw / 2, 2), green) << "after the last line without line end";
    // " [Truncated...] " is 16 characters, " [Incomplete Line...] " 22.
    EXPECT_EQ(At(20 * cw + 2 + 16 * cw + cw / 2, 0), GetSysColor(COLOR_WINDOW));
    // Cell 21, counted from 0, is the last of this marker's 22, while cell 16 above is the first
    // one past a marker of 16.
    EXPECT_EQ(At(11 * cw + 2 + 21 * cw + cw / 2, 2), green);
}

TEST_F(PaintTest, WorkspaceBelowTheEndOfAShortFile) {
    Show("short.txt", "one\r\ntwo\r\n");
    // Rows 0 and 1 cover the pixels from 0 to 2 * h - 1.
    const int y = 2 * h;  // the row just below the last line
    EXPECT_EQ(w.Pixel(100, y), RGB(0, 0, 0)) << "the pen's line along the boundary";
    EXPECT_EQ(w.Pixel(100, y + 3), s.workspaceColour);
    EXPECT_EQ(w.Pixel(100, s.clientHeight - 2), s.workspaceColour);
    EXPECT_EQ(w.Pixel(100, h / 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(PaintTest, BackgroundBesideTheTextWithTheBackgroundFlag) {
    g_displayOptions.flags = DF_BACKGROUND;
    Show("background.txt", "abc\r\n          \r\n");
    EXPECT_EQ(At(3 * cw + 6, 0), s.workspaceColour);
    // The same x lies inside this row's text: ten blanks reach to 10 * cw, well past 3 * cw + 6.
    EXPECT_EQ(At(3 * cw + 6, 1), GetSysColor(COLOR_WINDOW)) << "blanks are text too";
}

TEST_F(PaintTest, VerticalBarHiddenWhenTheFileFits) {
    Show("fits.txt", "one\r\ntwo\r\n");
    int low = 0, high = 0;
    GetScrollRange(w.hwnd(), SB_VERT, &low, &high);
    // Windows hides a standard scroll bar whose minimum and maximum are equal.
    EXPECT_EQ(high, 0);
    std::string many;
    for (int i = 0; i < 300; ++i) many += "row\r\n";
    Show("many.txt", many);
    GetScrollRange(w.hwnd(), SB_VERT, &low, &high);
    // The range counts bytes of the file, not lines: 300 rows of 5 bytes ("row" and CRLF) give
    // 1500.
    EXPECT_EQ(high, 300 * 5);
}

}  // namespace
