// The hit Find Next shows, drawn in the match colour on the columns its
// bytes take: in Text (after a tab, after wide characters, over a wrap
// seam, scrolled, cut at the line length), Hex Dump (digits and
// characters) and Raw Text, in a small window and a maximized one; read
// from the screen's pixels. The match goes with a mouse selection and a
// search that finds nothing, and stays across a change of format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search_support.h"
#include "support/capture.h"
#include "support/mouse.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"

namespace {

using findtest::SetSearch;
using wintest::Capture;

using findtest::Cells;
using findtest::ExpectMatchCells;
using findtest::YellowPixels;

struct MatchCase {
    const char* name;
    int format;           // 0 Text, 1 Hex Dump, 2 Raw Text
    std::uint32_t flags;  // the format's display flags
    int code;             // charCode: 1 ASCII, 3 UTF-8, 4 UTF-16 LE
    int lineLength;       // with DF_FIXED_LENGTH
    std::string bytes;
    std::string pattern;  // the bytes searched for
    int scroll;           // columns scrolled to the right before looking
    std::vector<Cells> want;
    const char* shot;     // a screenshot of the small window, or nullptr
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

std::string Lines(const std::string& first) {
    return first + "\r\nthe second line\r\nthe third line\r\n";
}

std::string Utf16Le(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

const std::uint32_t E = DF_EXPAND_TABS, W = DF_WRAP, F = DF_FIXED_LENGTH;

// Hex Dump of a file under 16 MiB: six label digits; four groups at 80
// columns put byte place i at 8 + 2i + i / 4 and its character at 45 + i;
// sixteen groups put the characters at 153 + i.
const std::vector<MatchCase> kCases = {
    {"Text after a tab", 0, E, 1, 0, Lines("x\tneedle here"), "needle", 0, {{0, 8, 14}},
     "match-text.bmp"},
    {"Text UTF-8 after wide characters", 0, E, 3, 0,
     Lines("\xE4\xB8\xAD\xE4\xB8\xAD needle"), "needle", 0, {{0, 5, 11}}, "match-utf8.bmp"},
    {"Text UTF-16 after a wide character", 0, E, 4, 0,
     Utf16Le("a") + "\x2D\x4E" + Utf16Le(" needle\r\nnext\r\n"), Utf16Le("needle"), 0,
     {{0, 4, 10}}, nullptr},
    {"Text over a wrap seam", 0, W | F | E, 1, 20, Lines(std::string(17, 'a') + "needle"), "needle",
     0, {{0, 17, 20}, {1, 0, 3}}, nullptr},
    {"Text scrolled to the right", 0, E, 1, 0, Lines(std::string(100, 'a') + "needle"), "needle",
     95, {{0, 100, 106}}, nullptr},
    {"Text cut at the line length", 0, F | E, 1, 30, Lines(std::string(27, 'a') + "needle"),
     "needle", 0, {{0, 27, 30}}, nullptr},
    {"Hex Dump digits and characters", 1, W | F, 1, 80, Lines("01needle"), "needle", 0,
     {{0, 12, 16}, {0, 17, 25}, {0, 47, 53}}, "match-hex.bmp"},
    {"Hex Dump characters scrolled into view", 1, F, 1, 217, Lines("01needle"), "needle", 150,
     {{0, 12, 16}, {0, 17, 25}, {0, 155, 161}}, nullptr},
    {"Raw Text over two rows, line ends as bytes", 2, W | F, 1, 40,
     std::string(36, 'r') + "need\r\nle and more", "need\r\nle", 0, {{0, 36, 40}, {1, 0, 4}},
     "match-raw.bmp"},
};

class MatchPaint : public ::testing::TestWithParam<MatchCase> {
protected:
    void SetUp() override {
        ResetOptions();
        findtest::ResetSearch();
    }
    void TearDown() override {
        ResetOptions();
        findtest::ResetSearch();
    }
};

void SetFormat(const MatchCase& c) {
    DisplayOptions& d = g_displayOptions;
    d.format = c.format;
    d.formatFlags[c.format] = c.flags;
    d.flags = c.flags;
    d.lineLength = c.lineLength;
    d.charCode = c.code;
    ApplyCharCode();
}

void ShowAndCheck(const MatchCase& c, bool maximized) {
    SetFormat(c);
    ViewerWindow w(480, 240);
    ViewerState& s = w.state();
    if (maximized) {
        ShowWindow(w.hwnd(), SW_MAXIMIZE);
        w.Settle();
        ASSERT_GT(s.clientWidth, 900);
    }
    w.Load(winscratch::WriteFile("match.txt", c.bytes));
    SetSearch(c.pattern, SF_ACTIVE | SF_MATCH_CASE);
    w.Command(IDM_FINDNEXT);
    const FileOffset hit = static_cast<FileOffset>(c.bytes.find(c.pattern));
    ASSERT_EQ(s.selStart, hit);
    ASSERT_EQ(s.matchStart, hit);
    ASSERT_EQ(s.matchEnd, hit + static_cast<FileOffset>(c.pattern.size()));
    if (c.scroll > 0) w.Send(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, c.scroll), 0);
    ASSERT_EQ(s.hOffset, c.scroll);
    InvalidateRect(w.hwnd(), nullptr, FALSE);
    w.Settle();
    ASSERT_GT(s.lineHeight, 4);
    ASSERT_GT(s.charWidth, 2);
    const Capture shot(w.hwnd());
    if (!maximized && c.shot != nullptr) shot.Save(winscratch::ProgramDir() + "\\" + c.shot);
    ExpectMatchCells(shot, s, c.want, c.scroll);
}

TEST_P(MatchPaint, InASmallWindow) { ShowAndCheck(GetParam(), false); }
TEST_P(MatchPaint, InAMaximizedWindow) { ShowAndCheck(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Formats, MatchPaint, ::testing::ValuesIn(kCases));

class MatchState : public ::testing::Test {
protected:
    ViewerWindow w{480, 240};
    ViewerState& s = w.state();

    void SetUp() override {
        findtest::ResetSearch();
        std::string bytes = Lines("one needle") + "a needle again\r\n";
        for (int k = 0; k < 40; ++k) bytes += "more\r\n";
        w.Load(winscratch::WriteFile("match-state.txt", bytes));
        SetSearch("needle", SF_ACTIVE | SF_MATCH_CASE);
        w.Command(IDM_FINDNEXT);
        ASSERT_EQ(s.matchStart, 4);
        ASSERT_GT(YellowPixels(w.hwnd()), 0);
    }
    void TearDown() override { findtest::ResetSearch(); }
};

TEST_F(MatchState, AMouseSelectionTakesItsPlace) {
    wintest::Click(w, 0);
    EXPECT_EQ(s.matchStart, -1);
    EXPECT_EQ(s.selStart, 0) << "the clicked line is selected";
    EXPECT_EQ(YellowPixels(w.hwnd()), 0);
    const Capture shot(w.hwnd());
    EXPECT_EQ(shot.At(s.clientWidth - 4, s.lineHeight / 2), RGB(0, 0, 0)) << "the line inverted";
}

TEST_F(MatchState, AShiftClickFromTheHitTakesItsPlace) {
    wintest::Click(w, 2, MK_SHIFT);
    EXPECT_EQ(s.matchStart, -1);
    EXPECT_EQ(s.selStart, 0);
    EXPECT_EQ(YellowPixels(w.hwnd()), 0);
}

TEST_F(MatchState, TheRightButtonClearsIt) {
    wintest::Press(w, WM_RBUTTONDOWN, 0, MK_RBUTTON);
    EXPECT_EQ(s.matchStart, -1);
    EXPECT_EQ(YellowPixels(w.hwnd()), 0);
}

TEST_F(MatchState, ASearchThatFindsNothingClearsIt) {
    SetSearch("absent", SF_ACTIVE | SF_MATCH_CASE);
    w.Command(IDM_FINDNEXT);
    EXPECT_EQ(s.matchStart, -1);
    EXPECT_EQ(YellowPixels(w.hwnd()), 0);
}

TEST_F(MatchState, TheNextHitMovesIt) {
    w.Command(IDM_FINDNEXT);
    const FileOffset second = static_cast<FileOffset>(Lines("one needle").size()) + 2;
    EXPECT_EQ(s.matchStart, second);
    EXPECT_EQ(s.matchEnd, second + 6);
    const Capture shot(w.hwnd());
    ExpectMatchCells(shot, s, {{3, 2, 8}}, 0);
}

TEST_F(MatchState, ItStaysAcrossScrollingResizingAndAFormatChange) {
    w.Command(IDM_FINDNEXT);  // the hit on the fourth line
    const FileOffset second = s.matchStart;
    w.Key(VK_DOWN);           // one line: the pixels are scrolled, one row drawn
    ASSERT_EQ(w.TopOffset(), 12) << "the line after \"one needle\\r\\n\"";
    ExpectMatchCells(Capture(w.hwnd()), s, {{2, 2, 8}}, 0);
    w.ResizeClient(400, 200);
    EXPECT_EQ(s.matchStart, second);
    ExpectMatchCells(Capture(w.hwnd()), s, {{2, 2, 8}}, 0);
    w.Command(IDM_HEX);
    EXPECT_EQ(s.matchStart, second);
    EXPECT_GT(YellowPixels(w.hwnd()), 0) << "the match in the Hex Dump";
    w.Command(IDM_TEXT);
    EXPECT_EQ(s.matchStart, second);
    EXPECT_GT(YellowPixels(w.hwnd()), 0) << "the match back in Text";
}

}  // namespace
