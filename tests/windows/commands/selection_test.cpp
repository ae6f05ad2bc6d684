// Mouse selection: click, drag, Shift+click, right button; the rows on the
// screen follow the selection without a repaint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_support.h"
#include "support/win_scratch.h"

namespace {

using cmdtest::BeepLog;
using cmdtest::Click;
using cmdtest::Press;

std::string NumberedLines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

COLORREF Inverted(COLORREF c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

class SelectionTest : public ::testing::Test {
protected:
    ViewerWindow w{640, 320};
    ViewerState& s = w.state();
    void SetUp() override { w.Load(winscratch::WriteFile("select.txt", NumberedLines(3000))); }
    // The colour at the right of page row `row`, read from the screen.
    COLORREF Row(int row) const {
        return w.Pixel(s.clientWidth - 4, (s.titleLines.last + row) * s.lineHeight + s.lineHeight / 2);
    }
    // Which of the first `rows` page rows show inverted.
    std::vector<bool> InvertedRows(int rows) const {
        std::vector<bool> v;
        for (int k = 0; k < rows; ++k) v.push_back(Row(k) == Inverted(GetSysColor(COLOR_WINDOW)));
        return v;
    }
    // Stops the window from repainting: what the screen shows then comes
    // from the inversions alone.
    void NoRepaint() { ValidateRect(w.hwnd(), nullptr); }
};

TEST_F(SelectionTest, ClickDragAndDragBackInvertExactlyTheChangedRows) {
    // Inverted at once: no repaint is asked for.
    NoRepaint();
    SendMessageA(w.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, cmdtest::RowPoint(s, 2));
    EXPECT_FALSE(GetUpdateRect(w.hwnd(), nullptr, FALSE));
    EXPECT_EQ(s.selStart, w.LineOffset(2));
    EXPECT_EQ(s.selEnd, w.LineOffset(3));
    EXPECT_EQ(s.anchorStart, w.LineOffset(2));
    EXPECT_EQ(s.capturing, 1);
    EXPECT_EQ(InvertedRows(7), (std::vector<bool>{0, 0, 1, 0, 0, 0, 0}));

    Press(w, WM_MOUSEMOVE, 4, MK_LBUTTON);
    EXPECT_EQ(s.selEnd, w.LineOffset(5));
    EXPECT_EQ(InvertedRows(7), (std::vector<bool>{0, 0, 1, 1, 1, 0, 0}));

    Press(w, WM_MOUSEMOVE, 0, MK_LBUTTON);
    EXPECT_EQ(s.selStart, w.LineOffset(0));
    EXPECT_EQ(s.selEnd, w.LineOffset(3)) << "the anchor line stays selected";
    EXPECT_EQ(InvertedRows(7), (std::vector<bool>{1, 1, 1, 0, 0, 0, 0}));

    Press(w, WM_LBUTTONUP, 0);
    EXPECT_EQ(s.capturing, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    // A full repaint shows the same rows.
    InvalidateRect(w.hwnd(), nullptr, FALSE);
    w.Settle();
    EXPECT_EQ(InvertedRows(7), (std::vector<bool>{1, 1, 1, 0, 0, 0, 0}));
}

TEST_F(SelectionTest, ShiftClickExtendsFromTheAnchor) {
    Click(w, 3);
    Click(w, 5, MK_SHIFT);
    EXPECT_EQ(s.selStart, w.LineOffset(3));
    EXPECT_EQ(s.selEnd, w.LineOffset(6));
    Click(w, 1, MK_SHIFT);
    EXPECT_EQ(s.selStart, w.LineOffset(1));
    EXPECT_EQ(s.selEnd, w.LineOffset(4)) << "from the clicked line to the anchor line";
    EXPECT_EQ(InvertedRows(7), (std::vector<bool>{0, 1, 1, 1, 0, 0, 0}));
}

TEST_F(SelectionTest, ShiftClickWithoutSelectionIsAPlainClick) {
    Click(w, 4, MK_SHIFT);
    EXPECT_EQ(s.selStart, w.LineOffset(4));
    EXPECT_EQ(s.selEnd, w.LineOffset(5));
}

TEST_F(SelectionTest, ShiftClickAfterFindNextExtendsFromTheHitsLine) {
    // Find Next sets the hit and leaves the anchor as it was: here cleared,
    // then the line of an earlier mouse selection.
    for (int earlier : {-1, 6}) {
        w.Send(WMU_SELCLEAR, 0, 0);
        if (earlier >= 0) Click(w, earlier);
        s.selStart = w.LineOffset(2) + 3;
        s.selEnd = s.selStart + 2;
        Click(w, 4, MK_SHIFT);
        EXPECT_EQ(s.selStart, w.LineOffset(2)) << earlier;
        EXPECT_EQ(s.selEnd, w.LineOffset(5)) << earlier;
        Click(w, 0, MK_SHIFT);
        EXPECT_EQ(s.selStart, w.LineOffset(0)) << earlier;
        EXPECT_EQ(s.selEnd, w.LineOffset(3)) << earlier;
    }
}

TEST_F(SelectionTest, ShiftClickAfterAHitThatLeftTheTableAnchorsAtTheHit) {
    s.selStart = 29000;  // beyond the lines held
    s.selEnd = 29003;
    Click(w, 1, MK_SHIFT);
    EXPECT_EQ(s.selStart, w.LineOffset(1));
    EXPECT_EQ(s.selEnd, 29003);
}

TEST_F(SelectionTest, DraggingBelowTheWindowSelectsBeyondThePageWithoutScrolling) {
    const FileOffset top = w.TopOffset();
    const int rows = s.clientHeight / s.lineHeight;
    Press(w, WM_LBUTTONDOWN, 1, MK_LBUTTON);
    Press(w, WM_MOUSEMOVE, rows + 40, MK_LBUTTON);
    EXPECT_EQ(w.TopOffset(), top);
    EXPECT_EQ(s.selStart, w.LineOffset(1));
    EXPECT_EQ(s.selEnd, w.LineOffset(rows + 41));
    // Above the window: back to the top line.
    w.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, static_cast<WORD>(-30)));
    EXPECT_EQ(s.selStart, w.LineOffset(0));
    EXPECT_EQ(s.selEnd, w.LineOffset(2));
    Press(w, WM_LBUTTONUP, 0);
}

TEST_F(SelectionTest, AClickBelowTheEndBeepsAndKeepsTheSelection) {
    w.Load(winscratch::WriteFile("three.txt", "one\r\ntwo\r\nthree\r\n"));
    Click(w, 1);
    const FileOffset selStart = s.selStart, selEnd = s.selEnd;
    BeepLog beeps;
    Click(w, 6);
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(s.selStart, selStart);
    EXPECT_EQ(s.selEnd, selEnd);
    EXPECT_EQ(s.capturing, 0);
}

TEST_F(SelectionTest, RightClickClearsTheSelection) {
    Click(w, 2);
    NoRepaint();
    SendMessageA(w.hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, cmdtest::RowPoint(s, 2));
    EXPECT_EQ(s.selStart, -1);
    EXPECT_EQ(s.anchorStart, -1);
    EXPECT_TRUE(GetUpdateRect(w.hwnd(), nullptr, FALSE)) << "a repaint is asked for";
    w.Settle();
    EXPECT_EQ(InvertedRows(4), (std::vector<bool>{0, 0, 0, 0}));

    // Without a selection nothing is repainted.
    SendMessageA(w.hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, cmdtest::RowPoint(s, 2));
    EXPECT_FALSE(GetUpdateRect(w.hwnd(), nullptr, FALSE));
}

TEST_F(SelectionTest, TheSelectionSurvivesScrollingAndReformatting) {
    Click(w, 3);
    Click(w, 4, MK_SHIFT);
    const FileOffset selStart = s.selStart, selEnd = s.selEnd;
    w.Key(VK_DOWN);
    EXPECT_EQ(InvertedRows(5), (std::vector<bool>{0, 0, 1, 1, 0}));
    w.Command(IDM_HEX);
    w.Command(IDM_TEXT);
    EXPECT_EQ(s.selStart, selStart);
    EXPECT_EQ(s.selEnd, selEnd);
}

}  // namespace
