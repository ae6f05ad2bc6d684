// Layout, positioning, scroll bars and loading, driven through the real
// window procedure.
#include <gtest/gtest.h>

#include <string>

#include "support/viewer_fixture.h"
#include "support/win_scratch.h"
#include "viewer/window/rules/scroll_map.h"

namespace {

std::string FixedLines(int count, int length) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        s += n + std::string(static_cast<size_t>(length - 2) - n.size(), '.') + "\r\n";
    }
    return s;
}

// A WM_SIZE of the given client width, straight to the window procedure.
LRESULT SendSize(ViewerWindow& w, int width) {
    return SendMessageA(w.hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, 300));
}

// WM_SIZE answers 1 when the lines are formatted anew and 0 when the old format is kept. The
// expected widths agree with 3 * pixels / 8 + 3: 640 gives 243, 400 gives 153 and 150 gives 59.
// Half of 243 is 121, so 153 keeps the format and 59 does not.
TEST(Layout, NarrowingWithinHalfTheWidthKeepsTheFormat) {
    ViewerWindow w(640, 300);
    ViewerState& s = w.state();
    s.charWidth = 8;  // the widths below are those of 8-pixel characters
    // A width of 1 makes the first WM_SIZE reformat with the character width just set, instead of
    // keeping the format made for the real font.
    s.formatWidth = 1;
    EXPECT_EQ(SendSize(w, 640), 1);
    EXPECT_EQ(s.formatWidth, 243);
    EXPECT_EQ(SendSize(w, 400), 0) << "400 pixels give 153, within half of 243";
    EXPECT_EQ(s.formatWidth, 243);
    EXPECT_EQ(SendSize(w, 150), 1);
    EXPECT_EQ(s.formatWidth, 59);
}

TEST(Layout, FixedLengthNeverReformatsOnResize) {
    ViewerWindow w(640, 300);
    g_displayOptions.flags |= DF_FIXED_LENGTH;
    g_displayOptions.lineLength = 80;
    // The options were changed directly, so the window has to be told to lay out again before
    // formatWidth can follow lineLength.
    w.Send(WMU_RELAYOUT, 0, 0);
    ViewerState& s = w.state();
    EXPECT_EQ(s.formatWidth, 80);
    w.ResizeClient(300, 300);
    EXPECT_EQ(s.formatWidth, 80);
    w.ResizeClient(900, 300);
    EXPECT_EQ(s.formatWidth, 80);
}

TEST(Layout, MinimizedStoresAZeroClientAndNothingElse) {
    ViewerWindow w(640, 300);
    ViewerState& s = w.state();
    // Taken before minimizing: the zero client size must not reach the line format or the page
    // size, which the restored window goes on using.
    const int width = s.formatWidth, pages = s.pageLines;
    w.Send(WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(s.clientWidth, 0);
    EXPECT_EQ(s.clientHeight, 0);
    EXPECT_EQ(s.formatWidth, width);
    EXPECT_EQ(s.pageLines, pages);
    w.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 300));
    EXPECT_EQ(s.clientWidth, 640);
    EXPECT_EQ(s.pageLines, pages);
}

TEST(Layout, CtrlLeftAndRightMoveByAThirdOfTheWindow) {
    ViewerWindow w(640, 300);
    ViewerState& s = w.state();
    // 500 characters are more than the 243-column format, so there is text to scroll to on the
    // right.
    w.Load(winscratch::WriteFile("wide.txt", std::string(500, 'w') + "\r\n"));
    s.charWidth = 8;
    s.formatWidth = 1;
    SendSize(w, 640);
    // 640 pixels are 80 columns of 8, and a third of 80 rounds down to 26.
    ASSERT_EQ(s.hPageStep, 26);
    ASSERT_EQ(s.formatWidth, 243);
    w.Key(VK_RIGHT, true);
    EXPECT_EQ(s.hOffset, 26);
    w.Key(VK_RIGHT);
    EXPECT_EQ(s.hOffset, 27);
    w.Key(VK_LEFT, true);
    EXPECT_EQ(s.hOffset, 1);
    w.Key(VK_LEFT, true);
    // From column 1 a step of 26 would reach -25, so the move stops at 0.
    EXPECT_EQ(s.hOffset, 0);
    w.Key(VK_END, true);
    // End puts the last format column at the right edge: 243 - 80 = 163 when the client is 640
    // pixels wide.
    EXPECT_EQ(s.hOffset, 243 - s.clientWidth / 8);
    w.Key(VK_HOME, true);
    EXPECT_EQ(s.hOffset, 0);
    for (int i = 0; i < 400; ++i) SendMessageA(w.hwnd(), WM_HSCROLL, SB_PAGERIGHT, 0);
    // 400 pages of 26 columns ask for 10,400. Paging stops at formatWidth - 1, further right than
    // Ctrl+End goes, with one column still in view.
    EXPECT_EQ(s.hOffset, 242);
}

TEST(Position, ThumbOfAMillionByteFileInTheMiddleAsksForHalfTheFile) {
    ViewerWindow w(640, 300);
    // 100-byte lines: offset 500,000 starts a line.
    std::string path = winscratch::WriteFile("million.txt", FixedLines(10000, 100));
    w.Load(path);
    int low = -1, high = -1;
    GetScrollRange(w.hwnd(), SB_VERT, &low, &high);
    // 1,000,000 bytes over 62,500 positions is 16 bytes each, so position 31,250 stands for offset
    // 500,000. The range also fits the 16 bits in which WM_VSCROLL carries the thumb position.
    EXPECT_EQ(high, 62500);
    w.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 31250), 0);
    EXPECT_EQ(w.TopOffset(), 0) << "the page follows the thumb only when released";
    w.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 31250), 0);
    EXPECT_EQ(w.TopOffset(), 500000);
    EXPECT_EQ(GetScrollPos(w.hwnd(), SB_VERT), 31250);
}

TEST(Position, StepToATargetInsideTheTableMakesItsLineTheTop) {
    ViewerWindow w(640, 300);
    w.Load(winscratch::WriteFile("fixed.txt", FixedLines(200, 10)));
    w.Post(WMU_STEP, 0, 55);  // inside line 5 (50..59)
    EXPECT_EQ(w.TopOffset(), 50);
    // With -1 as target the move is relative, by the number of lines in wParam: one 10-byte line
    // up from 50 is 40.
    w.Post(WMU_STEP, static_cast<WPARAM>(-1), -1);
    EXPECT_EQ(w.TopOffset(), 40);
    w.Post(WMU_STEP, static_cast<WPARAM>(-100), -1);
    EXPECT_EQ(w.TopOffset(), 0) << "never above the first line";
}

TEST(Position, OneLineMoveScrollsThePixels) {
    ViewerWindow w(640, 300);
    w.Load(winscratch::WriteFile("scroll.txt", FixedLines(200, 10)));
    ViewerState& s = w.state();
    const int h = s.lineHeight;
    // The dot is painted 2 pixels into its row, so the row must be taller than that for it to lie
    // inside the second one.
    ASSERT_GT(h, 4);
    // A dot painted by hand on the second row: a repaint would wipe it, a
    // one-line scroll carries it up one row.
    const COLORREF dot = RGB(1, 2, 3);
    HDC dc = GetDC(w.hwnd());
    // Column 600 is far to the right of the eight characters of each line, so no text is drawn
    // over the dot.
    SetPixel(dc, 600, h + 2, dot);
    ReleaseDC(w.hwnd(), dc);
    ASSERT_EQ(w.Pixel(600, h + 2), dot);
    w.Key(VK_DOWN);
    EXPECT_EQ(w.TopOffset(), 10);
    EXPECT_EQ(w.Pixel(600, 2), dot);
    w.Key(VK_NEXT);
    EXPECT_NE(w.Pixel(600, 2), dot) << "a page move repaints";
}

TEST(Loading, CaptionShowsTheLastTwelveCharactersOfTheName) {
    ViewerWindow w(640, 300);
    w.Load(winscratch::WriteFile("VERYLONGFILENAME.TXT", "x\r\n"));
    char caption[64] = {};
    GetWindowTextA(w.hwnd(), caption, sizeof caption);
    // The name has 20 characters and loses the first eight; SHORT.TXT below has only nine and
    // stays whole.
    EXPECT_STREQ(caption, "Ambrel - FILENAME.TXT");
    w.Load(winscratch::WriteFile("SHORT.TXT", "x\r\n"));
    GetWindowTextA(w.hwnd(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Ambrel - SHORT.TXT");
}

TEST(Loading, SecondFileClearsMarksSelectionTitleAndOffset) {
    ViewerWindow w(640, 300);
    ViewerState& s = w.state();
    w.Load(winscratch::WriteFile("first.txt", FixedLines(300, 200)));
    // Marks, selection, anchor, side offset and title are set straight in the state, so the second
    // load has something to clear in each of them.
    AddMark(&s.marks, 0, LF_MARKED);
    s.selStart = 0;
    s.selEnd = 200;
    s.anchorStart = 0;
    s.anchorEnd = 200;
    s.hOffset = 7;
    ASSERT_TRUE(s.titleMemory.Allocate(kTitleEntries, kTitleTextBytes));
    s.titleLines.last = 1;
    w.Post(WMU_STEP, 0, 20000);
    w.Load(winscratch::WriteFile("second.txt", "second file\r\n"));
    EXPECT_EQ(s.marks.count, 0);
    EXPECT_EQ(s.selStart, -1);
    EXPECT_EQ(s.anchorStart, -1);
    EXPECT_EQ(s.titleLines.capacity, 0);
    EXPECT_EQ(s.hOffset, 0);
    EXPECT_EQ(w.TopOffset(), 0);
    EXPECT_EQ(w.LineText(0), "second file");
}

TEST(Loading, EightGiBSparseFileOpensEndsAndTheThumbReachesTheMiddle) {
    ViewerWindow w(640, 300);
    // The LL suffix matters: 8 << 30 does not fit in an int.
    const long long length = 8LL << 30;
    // The leading CR LF ends the long run of zeros, so that "next to last line" is a line of its
    // own. The tail is written at length minus its size and so ends exactly at the end of the
    // file.
    std::string tail = "\r\nnext to last line\r\nthe very last line\r\n";
    std::string path = winscratch::SparseFile("eight.bin", length, length - (long long)tail.size(), tail);
    // Assigned, not added, so wrapping is the one flag set for this load.
    g_displayOptions.flags = DF_WRAP;
    w.Load(path);
    ViewerState& s = w.state();
    EXPECT_EQ(s.file.length, length);
    w.Key(VK_END);
    EXPECT_EQ(w.LineText(0), "the very last line");
    EXPECT_EQ(w.LineText(-1), "next to last line");
    int low = 0, high = 0;
    GetScrollRange(w.hwnd(), SB_VERT, &low, &high);
    ASSERT_GT(high, 0);
    w.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, high / 2), 0);
    const FileOffset top = w.TopOffset();
    // A file of zeros is one line without end: its lines are laid out from
    // the start of the block read around the target.
    EXPECT_LE(top, length / 2);
    EXPECT_GT(top, length / 2 - 65535);
    winscratch::Remove(path);
}

}  // namespace
