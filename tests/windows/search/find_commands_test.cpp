// Find Next and Mark All in the real window: the selection, the page test,
// the steps, the beeps, the marks, a file that vanishes; and the two rules
// they apply (where the search starts, whether the hit is on the page).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search_support.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"
#include "viewer/search/find_next_rules.h"

namespace {

using findtest::BeepLog;
using findtest::DialogWatch;
using findtest::SetSearch;
using Offsets = std::vector<FileOffset>;

std::string NumberedLines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

FileOffset LineStart(int line) { return static_cast<FileOffset>(NumberedLines(line).size()); }

class FindCommandTest : public ::testing::Test {
protected:
    // Exactly 10 rows: no partly visible row below the page.
    ViewerWindow w{640, 100};
    ViewerState& s = w.state();

    void SetUp() override {
        findtest::ResetSearch();
        w.Load(winscratch::WriteFile("lines.txt", NumberedLines(3000)));
        w.ResizeClient(640, s.lineHeight * 10);
        ASSERT_EQ(ComputePageLines(s), 10);
    }
    void TearDown() override { findtest::ResetSearch(); }

    Offsets Marks() const {
        Offsets v;
        for (int k = 0; k < s.marks.count; ++k) v.push_back(s.marks.entries[k].offset);
        return v;
    }
    // The top line holds `offset`.
    bool TopHolds(FileOffset offset) const {
        return w.TopOffset() <= offset && offset < w.LineOffset(1);
    }
};

TEST_F(FindCommandTest, BeforeAnyFindBothCommandsOnlyBeep) {
    DialogWatch watch;
    for (int command : {IDM_FINDNEXT, IDM_MARKALL}) {
        SCOPED_TRACE(command);
        BeepLog beeps;
        w.Command(command);
        EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
        EXPECT_EQ(s.selStart, -1);
        EXPECT_EQ(s.selEnd, -1);
        EXPECT_EQ(w.TopOffset(), 0);
        EXPECT_EQ(s.marks.count, 0);
    }
    EXPECT_TRUE(watch.boxes().empty());
}

struct Step {
    std::string pattern;
    FileOffset hit;
    bool moves;  // the top line changes to the hit's line
};

TEST_F(FindCommandTest, AHitOnThePageIsOnlyShownAnyOtherBecomesTheTopLine) {
    const std::vector<Step> cases = {
        {"line 0\r", LineStart(0), false},
        {"ne 5\r", LineStart(5) + 2, false},
        {"line 9\r", LineStart(9), false},     // the last row of the page
        {"line 10\r", LineStart(10), true},    // starts the row below the page
        {"ine 10\r", LineStart(10) + 1, true},
        {"line 2000\r", LineStart(2000), true},
    };
    for (const Step& c : cases) {
        SCOPED_TRACE(c.pattern);
        w.Key(VK_HOME);
        ASSERT_EQ(w.TopOffset(), 0);
        s.selStart = s.selEnd = -1;
        SetSearch(c.pattern, SF_ACTIVE | SF_MATCH_CASE);
        const HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(w.hwnd(), GCLP_HCURSOR));
        BeepLog beeps;
        w.Command(IDM_FINDNEXT);
        EXPECT_EQ(s.selStart, c.hit);
        EXPECT_EQ(s.selEnd, c.hit + static_cast<FileOffset>(c.pattern.size()));
        EXPECT_TRUE(beeps.beeps().empty());
        EXPECT_EQ(g_searchSpec.start, -1);
        if (c.moves)
            EXPECT_TRUE(TopHolds(c.hit)) << "top " << w.TopOffset();
        else
            EXPECT_EQ(w.TopOffset(), 0);
        EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(w.hwnd(), GCLP_HCURSOR)), cursor)
            << "the busy cursor is gone";
    }
}

TEST_F(FindCommandTest, FindNextGoesOnAfterTheHitButNeverAboveThePage) {
    SetSearch("line 1", SF_ACTIVE);  // line 1, 10..19, 100..199, 1000..1999
    w.Command(IDM_FINDNEXT);
    EXPECT_EQ(s.selStart, LineStart(1));
    w.Command(IDM_FINDNEXT);
    EXPECT_EQ(s.selStart, LineStart(10));
    w.Command(IDM_FINDNEXT);
    EXPECT_EQ(s.selStart, LineStart(11));

    // A page further down than the hit: the search starts at its top line.
    w.Post(WMU_STEP, 0, static_cast<LPARAM>(LineStart(500)));
    ASSERT_EQ(w.TopOffset(), LineStart(500));
    w.Command(IDM_FINDNEXT);
    EXPECT_EQ(s.selStart, LineStart(1000));
    EXPECT_TRUE(TopHolds(LineStart(1000)));
}

TEST_F(FindCommandTest, StartFromTopSearchesFromTheFirstByte) {
    w.Post(WMU_STEP, 0, static_cast<LPARAM>(LineStart(500)));
    DialogWatch watch([](HWND dialog) {
        findtest::SetControlText(dialog, 101, "line 7");
        findtest::SetCheck(dialog, 112, true);
        findtest::Press(dialog, IDOK);
    });
    w.Command(IDM_FINDTEXT);
    EXPECT_EQ(s.selStart, LineStart(7));
    EXPECT_TRUE(TopHolds(LineStart(7)));
    EXPECT_EQ(g_searchSpec.start, -1);
}

TEST_F(FindCommandTest, AfterAHitEndingAtTheLastByteTheNextFindsNothingThenStartsAgain) {
    const std::string bytes = "the end is near\r\nthe end";
    w.Load(winscratch::WriteFile("end.txt", bytes));
    const FileOffset last = static_cast<FileOffset>(bytes.size()) - 3;
    SetSearch("end", SF_ACTIVE);
    w.Command(IDM_FINDNEXT);
    w.Command(IDM_FINDNEXT);
    ASSERT_EQ(s.selStart, last);
    ASSERT_EQ(s.selEnd, static_cast<FileOffset>(bytes.size()));

    DialogWatch watch;
    BeepLog beeps;
    w.Command(IDM_FINDNEXT);
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_LT(s.selStart, 0) << "the selection is cleared";
    EXPECT_EQ(s.selEnd, -1);
    EXPECT_TRUE(watch.boxes().empty());

    // No wrap-around: the search starts again at the page's top line.
    w.Command(IDM_FINDNEXT);
    EXPECT_EQ(s.selStart, 4);
}

TEST_F(FindCommandTest, AFileThatVanishesGivesTheSilentNoMatch) {
    const std::string path = winscratch::WriteFile("vanish.txt", NumberedLines(50));
    w.Load(path);
    SetSearch("line 3", SF_ACTIVE);
    w.Command(IDM_FINDNEXT);
    ASSERT_EQ(s.selStart, LineStart(3));
    winscratch::Remove(path);

    DialogWatch watch;
    BeepLog beeps;
    w.Command(IDM_FINDNEXT);
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_LT(s.selStart, 0);
    EXPECT_EQ(s.selEnd, -1);

    beeps.Clear();
    w.Command(IDM_MARKALL);
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(s.marks.count, 0);
    EXPECT_TRUE(watch.boxes().empty()) << "no message box";
}

TEST_F(FindCommandTest, MarkAllOfAaInAaaaMarksZeroOneAndTwo) {
    w.Load(winscratch::WriteFile("aaaa.txt", "aaaa"));
    s.selStart = 1;
    s.selEnd = 3;
    SetSearch("aa", SF_ACTIVE | SF_MARK_ALL);
    g_searchSpec.start = 0;
    BeepLog beeps;
    w.Command(IDM_MARKALL);
    EXPECT_EQ(Marks(), (Offsets{0, 1, 2}));
    for (int k = 0; k < s.marks.count; ++k)
        EXPECT_EQ(s.marks.entries[k].bits, static_cast<std::int32_t>(LF_FOUND));
    EXPECT_EQ(s.lines.entries[s.lines.current].flags & LF_MARK_MASK, LF_FOUND);
    EXPECT_EQ(s.selStart, 1) << "Mark All leaves the selection";
    EXPECT_EQ(s.selEnd, 3);
    EXPECT_EQ(g_searchSpec.start, -1);
    EXPECT_TRUE(beeps.beeps().empty());
}

TEST_F(FindCommandTest, MarkAllSearchesTheWholeFileAndGoesToTheFirstHit) {
    // Started far below the first hit, whatever Start from Top says.
    w.Post(WMU_STEP, 0, static_cast<LPARAM>(LineStart(2500)));
    SetSearch("line 150", SF_ACTIVE);  // 150 and 1500..1509
    const HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(w.hwnd(), GCLP_HCURSOR));
    w.Command(IDM_MARKALL);
    // The step to a first hit outside the table shows the wait cursor inside
    // the one Mark All shows: both put their own cursor back.
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(w.hwnd(), GCLP_HCURSOR)), cursor);
    Offsets expected = {LineStart(150)};
    for (int i = 1500; i < 1510; ++i) expected.push_back(LineStart(i));
    EXPECT_EQ(Marks(), expected);
    EXPECT_EQ(w.TopOffset(), LineStart(150));
    EXPECT_EQ(s.lines.entries[s.lines.current].flags & LF_MARK_MASK, LF_FOUND);
    EXPECT_EQ(s.lines.entries[s.lines.current + 1].flags & LF_MARK_MASK, 0u);
}

TEST_F(FindCommandTest, MarkAllWithoutAHitGoesToTheEndAndBeeps) {
    SetSearch("no such text", SF_ACTIVE);
    BeepLog beeps;
    w.Command(IDM_MARKALL);
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(s.marks.count, 0);
    const LineTable& t = s.lines;
    EXPECT_EQ(t.entries[t.last].offset, s.file.length) << "the table reaches the end";
    EXPECT_GE(t.current + ComputePageLines(s), t.last) << "the last line is on the page";
    EXPECT_GT(w.TopOffset(), 0);
}

// A colour at the right edge of page row `row`, where no glyph is drawn.
COLORREF RowColour(const ViewerWindow& w, int row) {
    const ViewerState& s = w.state();
    return w.Pixel(s.clientWidth - 4, row * s.lineHeight + s.lineHeight / 2);
}

COLORREF Inverted(COLORREF c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

TEST_F(FindCommandTest, AStepOfOneLineRedrawsTheRowsItKeeps) {
    const COLORREF plain = GetSysColor(COLOR_WINDOW);
    w.Key(VK_DOWN);
    SetSearch("line 5\r", SF_ACTIVE);
    w.Command(IDM_FINDNEXT);
    ASSERT_EQ(RowColour(w, 4), Inverted(plain)) << "the hit's row is selected";

    // Start from Top finds the line just above the page: it moves one line.
    SetSearch("line 0\r", SF_ACTIVE | SF_FROM_TOP);
    g_searchSpec.start = 0;
    w.Command(IDM_FINDNEXT);
    ASSERT_EQ(w.TopOffset(), 0);
    EXPECT_EQ(RowColour(w, 0), Inverted(plain));
    EXPECT_EQ(RowColour(w, 5), plain) << "the old hit's row is no longer selected";

    // Mark All whose first hit is one line down: the rows kept show their marks.
    w.Key(VK_HOME);
    s.selStart = s.selEnd = -1;
    SetSearch("ine 1", SF_ACTIVE);  // line 1 and 10..19
    w.Command(IDM_MARKALL);
    ASSERT_EQ(w.TopOffset(), LineStart(1));
    EXPECT_EQ(RowColour(w, 0), s.highlightBack);
    EXPECT_EQ(RowColour(w, 1), plain);
    EXPECT_EQ(RowColour(w, 9), s.highlightBack);
}

TEST(FindNextFarHit, AHitBeyondFourGibIsSelectedAndBecomesTheTopLine) {
    findtest::ResetSearch();
    const long long size = 8LL << 30;
    const long long at = size - 1000;
    ViewerWindow w(640, 200);
    w.Load(winscratch::SparseFile("far.bin", size, at, "needle"));
    SetSearch("needle", SF_ACTIVE | SF_MATCH_CASE);
    g_searchSpec.start = size - (1 << 20);  // the last MiB: the scan stays short
    w.Command(IDM_FINDNEXT);
    EXPECT_EQ(w.state().selStart, at);
    EXPECT_EQ(w.state().selEnd, at + 6);
    EXPECT_LE(w.TopOffset(), at);
    EXPECT_GT(w.LineOffset(1), at);
    findtest::ResetSearch();
}

// Mark All over a file past 2 GiB: hits just below and above 2 GiB (where a
// 32-bit signed offset turns negative) and at the end are marked at their
// offsets, and the first becomes the top line.
TEST(MarkAllFar, HitsEachSideOfTwoGiBAreMarkedAtTheirOffsets) {
    findtest::ResetSearch();
    const long long two = 2LL << 30;
    const long long size = two + (1 << 20);
    const Offsets hits = {two - 3, two + 4096, size - 7};
    const std::string path = winscratch::SparseFile("marks.bin", size, hits[0], "needle");
    for (size_t k = 1; k < hits.size(); ++k) winscratch::WriteAt(path, hits[k], "needle");
    ViewerWindow w(640, 200);
    w.Load(path);
    SetSearch("needle", SF_ACTIVE | SF_MATCH_CASE);
    w.Command(IDM_MARKALL);
    const ViewerState& s = w.state();
    Offsets marks;
    for (int k = 0; k < s.marks.count; ++k) marks.push_back(s.marks.entries[k].offset);
    EXPECT_EQ(marks, hits);
    EXPECT_LE(w.TopOffset(), hits[0]);
    EXPECT_GT(w.LineOffset(1), hits[0]) << "the line of the first hit is the top line";
    findtest::ResetSearch();
    winscratch::Remove(path);
}

struct StartCase {
    FileOffset start, selEnd, paintedTop, expected;
};

TEST(FindNextRules, TheStartIsTheDialogsOrAfterTheHitButNotAboveThePage) {
    const std::vector<StartCase> cases = {
        {0, 500, 300, 0},      // Start from Top
        {-1, 500, 300, 500},   // after the previous hit
        {-1, 200, 300, 300},   // the hit lies above the page
        {-1, -1, 300, 300},    // no selection
        {-1, -1, 0, 0},
        {-1, 5LL << 32, 0, 5LL << 32},
    };
    for (const StartCase& c : cases)
        EXPECT_EQ(FindNextStart(c.start, c.selEnd, c.paintedTop), c.expected)
            << c.start << " " << c.selEnd << " " << c.paintedTop;
}

struct PageCase {
    int current;
    int pageLines;
    FileOffset hit;
    bool onPage;
};

TEST(FindNextRules, OnThePageMeansOnOneOfItsLinesBoundedByTheTable) {
    // Lines of 10 bytes from offset 100: entries 0..5, terminator at 6 (160).
    LineEntry entries[7];
    for (int i = 0; i < 7; ++i) entries[i] = LineEntry{100 + 10 * i, 0, i < 6 ? 10 : -1, 0};
    LineTable t{entries, 7, 0, 0, 6};
    const std::vector<PageCase> cases = {
        {0, 3, 100, true},  {0, 3, 129, true},  {0, 3, 130, false}, {0, 3, 99, false},
        {2, 3, 119, false}, {2, 3, 120, true},  {2, 3, 149, true},  {2, 3, 150, false},
        {4, 3, 159, true},  {4, 3, 160, false}, {5, 10, 155, true}, {5, 10, 160, false},
    };
    for (const PageCase& c : cases) {
        t.current = static_cast<std::int16_t>(c.current);
        EXPECT_EQ(HitOnPage(&t, c.pageLines, c.hit), c.onPage)
            << "current " << c.current << " page " << c.pageLines << " hit " << c.hit;
    }
    LineTable empty{nullptr, 0, 0, 0, 0};
    EXPECT_FALSE(HitOnPage(&empty, 3, 0));
}

}  // namespace

namespace {

// A hit inside a wrapped line that lies outside the table: the page shows
// it, on the display line that holds it, which shows the bytes it stands for.
TEST(FindInWrappedLines, TheHitIsOnTheTopLine) {
    findtest::ResetSearch();
    ViewerWindow w(640, 200);
    std::string bytes = NumberedLines(3000) + "0123456789abcdefghij\r\n" + NumberedLines(10);
    const FileOffset line = LineStart(3000);
    w.Load(winscratch::WriteFile("wrapped-hit.txt", bytes));
    DisplayOptions& d = g_displayOptions;
    d.lineLength = 10;
    d.flags |= DF_WRAP | DF_FIXED_LENGTH;
    w.Send(WMU_RELAYOUT, 0, 0);
    w.Post(WMU_REPOSITION, 0, -1);
    w.Settle();
    ASSERT_EQ(w.state().formatWidth, 10);
    struct Hit { const char* pattern; FileOffset at; FileOffset top; const char* text; };
    for (const Hit& h : {Hit{"56789a", line + 5, line, "0123456789"},
                         Hit{"fghij", line + 15, line + 10, "abcdefghij"}}) {
        SCOPED_TRACE(h.pattern);
        w.Key(VK_HOME);
        SetSearch(h.pattern, SF_ACTIVE | SF_MATCH_CASE);
        w.Command(IDM_FINDNEXT);
        EXPECT_EQ(w.state().selStart, h.at);
        EXPECT_EQ(w.TopOffset(), h.top);
        EXPECT_EQ(w.LineText(0), h.text);
        EXPECT_GT(w.LineOffset(1), h.at);
    }
    findtest::ResetSearch();
}

}  // namespace
