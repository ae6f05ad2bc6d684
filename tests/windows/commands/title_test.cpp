// Freeze Title and Clear Title through the real window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_support.h"
#include "support/win_scratch.h"

namespace {

using cmdtest::BeepLog;
using cmdtest::Click;

std::string NumberedLines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

std::string TitleText(const ViewerState& s, int k) {
    const LineEntry& e = s.titleLines.entries[k];
    return std::string(reinterpret_cast<const char*>(s.titleText.data + e.textOffset),
                       static_cast<size_t>(e.length));
}

class TitleTest : public ::testing::Test {
protected:
    ViewerWindow w{640, 480};
    ViewerState& s = w.state();
    void SetUp() override { w.Load(winscratch::WriteFile("title.txt", NumberedLines(3000))); }
    // Lines first..last of the page selected with a click and a Shift+click.
    void Select(int first, int last) {
        Click(w, first);
        Click(w, last, MK_SHIFT);
    }
};

TEST_F(TitleTest, FreezingTwentyLinesKeepsFifteen) {
    ASSERT_GE(s.pageLines, 20);
    Select(0, 19);
    ASSERT_EQ(s.selEnd, w.LineOffset(20));
    w.Command(IDM_FREEZETITLE);
    ASSERT_EQ(s.titleLines.last, 15);
    EXPECT_EQ(s.titleLines.capacity, 16);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(TitleText(s, k), "line " + std::to_string(k));
    EXPECT_EQ(s.titleLines.entries[15].offset, s.titleLines.entries[14].offset + 1);
    EXPECT_EQ(s.selStart, -1) << "freezing ends the selection";
}

TEST_F(TitleTest, TheTitleShortensThePageAndStaysWhileScrolling) {
    const int rows = s.clientHeight / s.lineHeight;
    Select(2, 4);
    w.Command(IDM_FREEZETITLE);
    ASSERT_EQ(s.titleLines.last, 3);
    EXPECT_EQ(s.pageLines, rows - 3);

    // A page move covers exactly the rows the page shows below the title.
    const FileOffset top = w.TopOffset();
    w.Key(VK_NEXT);
    EXPECT_EQ(w.LineText(0), "line " + std::to_string(rows - 3));
    EXPECT_NE(w.TopOffset(), top);
    EXPECT_EQ(TitleText(s, 0), "line 2");

    // A click on the first page row selects the top line, not a title line.
    Click(w, 0);
    EXPECT_EQ(s.selStart, w.TopOffset());
    // A click in the title band selects nothing.
    w.Send(WM_RBUTTONDOWN, 0, 0);
    w.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, s.lineHeight / 2));
    w.Send(WM_LBUTTONUP, 0, MAKELPARAM(20, s.lineHeight / 2));
    EXPECT_EQ(s.selStart, -1);

    w.Command(IDM_CLEARTITLE);
    EXPECT_EQ(s.titleLines.capacity, 0);
    EXPECT_EQ(s.titleLines.last, 0);
    EXPECT_EQ(s.pageLines, rows);
}

TEST_F(TitleTest, FreezeWithoutSelectionBeepsAndKeepsTheTitle) {
    Select(1, 1);
    w.Command(IDM_FREEZETITLE);
    ASSERT_EQ(s.titleLines.last, 1);
    BeepLog beeps;
    w.Command(IDM_FREEZETITLE);
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(s.titleLines.last, 1);
    EXPECT_EQ(TitleText(s, 0), "line 1");
}

TEST_F(TitleTest, AFreezeOutsideTheTableGivesAnEmptyTitle) {
    s.selStart = 25000;  // as a hit beyond the lines held leaves it
    s.selEnd = 25002;
    w.Command(IDM_FREEZETITLE);
    EXPECT_EQ(s.titleLines.capacity, 16);
    EXPECT_EQ(s.titleLines.last, 0);
    EXPECT_EQ(s.titleLines.entries[0].offset, 1);
    w.Command(IDM_CLEARTITLE);
    EXPECT_EQ(s.titleLines.capacity, 0);
}

TEST_F(TitleTest, LoadingAnotherFileClearsTheTitle) {
    Select(0, 1);
    w.Command(IDM_FREEZETITLE);
    ASSERT_EQ(s.titleLines.last, 2);
    w.Load(winscratch::WriteFile("other.txt", NumberedLines(10)));
    EXPECT_EQ(s.titleLines.capacity, 0);
    EXPECT_EQ(s.pageLines, s.clientHeight / s.lineHeight);
}

}  // namespace
