// The Mark menu and the double click, driven through the real window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_support.h"
#include "support/win_scratch.h"

namespace {

using cmdtest::BeepLog;
using cmdtest::Click;
using cmdtest::DoubleClick;
using cmdtest::Press;
using Offsets = std::vector<FileOffset>;

std::string NumberedLines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

class MarkTest : public ::testing::Test {
protected:
    // 10.5 rows: the bottom edge cuts row 10.
    ViewerWindow w{640, 100};
    ViewerState& s = w.state();

    void SetUp() override {
        w.Load(winscratch::WriteFile("marks.txt", NumberedLines(3000)));
        const int rows = s.lineHeight * 21 / 2;
        w.ResizeClient(640, rows);
        ASSERT_EQ(s.clientHeight / s.lineHeight, 10);
    }
    // Lists the marks in the order of the table, so a comparison checks their order along with
    // their offsets.
    Offsets Marks() const {
        Offsets v;
        for (int k = 0; k < s.marks.count; ++k) v.push_back(s.marks.entries[k].offset);
        return v;
    }
    // Row k counts from the top of the page, while the table of lines may hold lines above it;
    // current is where the page starts.
    bool RowMarked(int k) const {
        return (s.lines.entries[s.lines.current + k].flags & LF_MARK_MASK) != 0;
    }
};

TEST_F(MarkTest, DoubleClickMarksAndASecondUnmarksTheWholeLine) {
    DoubleClick(w, 1);
    EXPECT_EQ(Marks(), Offsets{w.LineOffset(1)});
    EXPECT_TRUE(RowMarked(1));
    EXPECT_EQ(s.selStart, -1) << "no selection remains";

    // A Mark All hit inside line 1 and a user mark starting line 2.
    AddMark(&s.marks, w.LineOffset(1) + 3, LF_FOUND);
    DoubleClick(w, 2);
    ASSERT_EQ(Marks(), (Offsets{w.LineOffset(1), w.LineOffset(1) + 3, w.LineOffset(2)}));

    DoubleClick(w, 1);
    EXPECT_EQ(Marks(), Offsets{w.LineOffset(2)}) << "the line's marks go, the next line's stays";
    EXPECT_FALSE(RowMarked(1));
    EXPECT_TRUE(RowMarked(2));
}

TEST_F(MarkTest, DoubleClickBelowTheEndBeeps) {
    // Two lines only, so row 5 of the page has no line under it.
    w.Load(winscratch::WriteFile("short.txt", "one\r\ntwo\r\n"));
    BeepLog beeps;
    DoubleClick(w, 5);
    EXPECT_EQ(s.marks.count, 0);
    // The press and the double click each beep.
    EXPECT_EQ(beeps.beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION, MB_ICONEXCLAMATION}));
}

TEST_F(MarkTest, MarkToggleWithoutSelectionActsOnTheTopLine) {
    // Scrolls one line down, so that the top line and the first line of the file are not the same.
    w.Key(VK_DOWN);
    w.Command(IDM_MARKTOGGLE);
    EXPECT_EQ(Marks(), Offsets{w.TopOffset()});
    w.Command(IDM_MARKTOGGLE);
    EXPECT_EQ(Marks(), Offsets{});
}

TEST_F(MarkTest, MarkToggleAfterAHitInsideALineTakesTheNextLine) {
    // As Find Next leaves it: the hit selected, no anchor.
    s.selStart = w.LineOffset(3) + 2;
    s.selEnd = s.selStart + 2;
    w.Command(IDM_MARKTOGGLE);
    EXPECT_EQ(Marks(), Offsets{w.LineOffset(4)});
    EXPECT_EQ(s.selStart, -1);
}

TEST_F(MarkTest, MarkSetMarksOnlyThePageAndMarkResetUnmarksAll) {
    // 100 lines selected by dragging far below the window.
    Press(w, WM_LBUTTONDOWN, 0, MK_LBUTTON);
    Press(w, WM_MOUSEMOVE, 99, MK_LBUTTON);
    Press(w, WM_LBUTTONUP, 99);
    ASSERT_EQ(s.selStart, w.LineOffset(0));
    ASSERT_EQ(s.selEnd, w.LineOffset(100));
    // Mark Set clears the selection; these bring the same one back for Mark Reset.
    const FileOffset selStart = s.selStart, selEnd = s.selEnd;

    w.Command(IDM_MARKSET);
    Offsets page;
    // Eleven lines, 0 to 10: a row counts as on the page even when only half of it shows.
    for (int k = 0; k <= 10; ++k) page.push_back(w.LineOffset(k));  // row 10 is cut
    EXPECT_EQ(Marks(), page);
    EXPECT_EQ(s.selStart, -1);

    // Marks of the same lines beyond the page, and one just after them.
    AddMark(&s.marks, w.LineOffset(50), LF_MARKED);
    AddMark(&s.marks, w.LineOffset(99), LF_FOUND);
    AddMark(&s.marks, w.LineOffset(100), LF_MARKED);
    s.selStart = selStart;
    s.selEnd = selEnd;
    w.Command(IDM_MARKRESET);
    EXPECT_EQ(Marks(), Offsets{w.LineOffset(100)});
    // The rows carry flags of their own, which have to be cleared together with the marks.
    for (int k = 0; k <= 10; ++k) EXPECT_FALSE(RowMarked(k)) << "row " << k;
    EXPECT_EQ(s.selStart, -1);
}

TEST_F(MarkTest, MarkSetAndResetWithoutSelectionTakeTheTopLine) {
    w.Command(IDM_MARKSET);
    EXPECT_EQ(Marks(), Offsets{w.TopOffset()});
    // A neighbour that the reset of the top line must leave alone.
    AddMark(&s.marks, w.LineOffset(1), LF_MARKED);
    w.Command(IDM_MARKRESET);
    EXPECT_EQ(Marks(), Offsets{w.LineOffset(1)});
}

TEST_F(MarkTest, UnmarkAllRemovesEveryMark) {
    DoubleClick(w, 0);
    AddMark(&s.marks, 20000, LF_FOUND);
    // Makes a selection, so that its removal can be seen below.
    Click(w, 3);
    w.Command(IDM_UNMARKALL);
    EXPECT_EQ(s.marks.count, 0);
    EXPECT_FALSE(RowMarked(0));
    EXPECT_EQ(s.selStart, -1);
}

TEST_F(MarkTest, MarkNextPassesAMarkOnTheTopLine) {
    // Read before any scrolling, because row numbers count from the current top line.
    const FileOffset line5 = w.LineOffset(5);
    w.Command(IDM_MARKSET);  // the top line
    DoubleClick(w, 5);
    AddMark(&s.marks, 25000, LF_FOUND);  // far below the table
    BeepLog beeps;

    w.Command(IDM_MARKNEXT);
    EXPECT_EQ(w.TopOffset(), line5);
    w.Command(IDM_MARKNEXT);
    EXPECT_LE(w.TopOffset(), 25000);
    EXPECT_GT(w.LineOffset(1), 25000) << "the line holding the mark is the top line";
    EXPECT_TRUE(RowMarked(0));
    EXPECT_TRUE(beeps.beeps().empty());

    // No mark is left below, so the command goes to the end of the file with a beep.
    w.Command(IDM_MARKNEXT);
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(s.lines.entries[s.lines.current + 1].length, -1) << "the end of the file";
}

TEST_F(MarkTest, MarkNextLeavesTheSelection) {
    Click(w, 2);
    const FileOffset selStart = s.selStart, selEnd = s.selEnd;
    DoubleClick(w, 6);  // the double click clears the selection
    // Selects the same line again, so the offsets saved above still hold.
    Click(w, 2);
    w.Command(IDM_MARKNEXT);
    EXPECT_EQ(w.TopOffset(), w.state().marks.entries[0].offset);
    EXPECT_EQ(s.selStart, selStart);
    EXPECT_EQ(s.selEnd, selEnd);
}

TEST_F(MarkTest, MarksOutliveFormatChangesAndRebuilds) {
    DoubleClick(w, 2);
    const FileOffset marked = w.LineOffset(2);
    w.Command(IDM_HEX);
    // End and Home make Hex Dump build its lines at both ends of the file, so the rows that held
    // the mark's flag are replaced. The flag seen at the end must come from the stored mark.
    w.Key(VK_END);
    w.Key(VK_HOME);
    w.Command(IDM_TEXT);
    EXPECT_EQ(w.LineOffset(2), marked);
    EXPECT_TRUE(RowMarked(2));
}

}  // namespace
