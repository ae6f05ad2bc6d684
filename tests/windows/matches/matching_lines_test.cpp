// The window of matching lines on the real viewer: the lines of a literal
// search and of a regular expression with their numbers and texts (read
// back from the list view), in Text, in UTF-8, and after a switch to Hex
// Dump; a new code builds the list again; Enter and a double click show the
// line in the viewer with the match drawn; refusals and PCRE2's limit in
// its status bar; Esc stops a build of an 8 GiB file and keeps it, and
// closing the window while it builds ends the thread; follow mode adds the
// lines the file gets, a line the file ended in listed once.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "search/search_support.h"
#include "support/capture.h"
#include "support/pump.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"
#include "viewer/resources/find_ids.h"
#include "viewer/search/watched.h"
#include "viewer/window/matches/matches.h"
#include "viewer/window/wide_text.h"

namespace {

using findtest::SetSearch;
using Items = std::vector<std::wstring>;

const COLORREF kYellow = RGB(255, 255, 0);

void SetRegex(const std::string& expression, std::uint16_t flags = SF_MATCH_CASE) {
    SearchSpec& spec = g_searchSpec;
    std::memset(spec.expression, 0, sizeof spec.expression);
    std::memcpy(spec.expression, expression.data(), expression.size());
    spec.expressionLength = static_cast<std::int32_t>(expression.size());
    spec.flags = static_cast<std::uint16_t>(SF_ACTIVE | SF_REGEX | flags);
    spec.start = -1;
}

void ResetAllSearch() {
    findtest::ResetSearch();
    std::memset(g_searchSpec.expression, 0, sizeof g_searchSpec.expression);
    g_searchSpec.expressionLength = 0;
}

std::wstring ItemText(int index) {
    wchar_t text[260] = {};
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = 260;
    SendMessageW(MatchingLinesList(), LVM_GETITEMTEXTW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    return text;
}

Items AllItems() {
    Items items;
    const int n = ListView_GetItemCount(MatchingLinesList());
    for (int k = 0; k < n; ++k) items.push_back(ItemText(k));
    return items;
}

std::wstring StatusText() {
    wchar_t text[512] = {};
    HWND bar = GetDlgItem(MatchingLinesWindow(), 2);
    SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring Caption() {
    wchar_t text[512] = {};
    GetWindowTextW(MatchingLinesWindow(), text, 512);
    return text;
}

std::wstring Wide(const std::string& utf8) { return WideText(utf8.c_str()); }

// Hex Dump rows are drawn in ANSI.
std::wstring Ansi(const std::string& text) {
    std::wstring wide(text.size(), L' ');
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                      static_cast<int>(wide.size()));
    wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return wide;
}

// Opens the window (or builds it again) and waits for the build's end.
void OpenAndWait(ViewerWindow& w) {
    w.Command(IDM_MATCHLINES);
    ASSERT_NE(MatchingLinesWindow(), nullptr);
    // Out of the viewer's way, so that its page can be read from the screen.
    SetWindowPos(MatchingLinesWindow(), nullptr, 660, 10, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(PumpUntil([] { return !MatchingLinesNow().building; }, 20000));
    w.Settle();
}

// The page's row that holds `offset`, or -1.
int RowOf(const ViewerWindow& w, FileOffset offset) {
    const LineTable& t = w.state().lines;
    for (int k = 0; t.current + k + 1 <= t.last; ++k)
        if (w.LineOffset(k) <= offset && offset < w.LineOffset(k + 1)) return k;
    return -1;
}

// Yellow pixels of the viewer's page in row `row` and outside it.
std::pair<int, int> YellowIn(const ViewerWindow& w, int row) {
    const wintest::Capture shot(w.hwnd());
    const int h = w.state().lineHeight;
    int in = 0, out = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.At(x, y) == kYellow) (y / h == row ? in : out)++;
    return {in, out};
}

class MatchingLines : public ::testing::Test {
protected:
    void SetUp() override {
        ResetOptions();
        ResetAllSearch();
    }
    void TearDown() override {
        ResetAllSearch();
        ResetOptions();
    }
    void Shot(HWND window, const char* name) {
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpUntil([] { return false; }, 300);  // what was drawn reaches the screen
        wintest::Capture(window).Save(winscratch::ProgramDir() + "\\" + name);
    }
};

const std::string kLog =
    "one\r\n"
    "ERROR 1 alpha\r\n"
    "plain\r\n"
    "warn: error 22 beta\tx\r\n"
    "last ERROR 3\r\n";

struct ListCase {
    const char* name;
    int code;             // charCode
    std::string bytes;
    bool regex;
    std::string search;
    std::uint16_t flags;  // besides SF_ACTIVE (and SF_REGEX)
    Items want;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class MatchingLinesOf : public MatchingLines, public ::testing::WithParamInterface<ListCase> {};

const std::vector<ListCase> kListCases = {
    {"a literal, any case", 0, kLog, false, "error", 0,
     {L"2: ERROR 1 alpha", L"4: warn: error 22 beta     x", L"5: last ERROR 3"}},
    {"a regular expression", 0, kLog, true, "ERROR [0-9]+", SF_MATCH_CASE,
     {L"2: ERROR 1 alpha", L"5: last ERROR 3"}},
    {"a regular expression anchored at the line's start", 0, kLog, true, "^[a-z]+$", SF_MATCH_CASE,
     {L"1: one", L"3: plain"}},
    {"UTF-8 lines drawn as their characters", 3,
     "\xCE\xB1\xCE\xB2\xCE\xB3 ERROR 7\n\xE4\xB8\xAD\xE6\x96\x87\nx ERROR \xE2\x82\xAC\n", true,
     "ERROR", SF_MATCH_CASE,
     {Wide("1: \xCE\xB1\xCE\xB2\xCE\xB3 ERROR 7"), Wide("3: x ERROR \xE2\x82\xAC")}},
};

// The items in Text, then in Hex Dump, where each shows the page's row
// that holds the hit; the caption names the search and the count.
TEST_P(MatchingLinesOf, ListsEveryMatchingLineInTextAndInHexDump) {
    const ListCase& c = GetParam();
    g_displayOptions.charCode = c.code;
    ApplyCharCode();
    ViewerWindow w(640, 400);
    w.Load(winscratch::WriteFile("matches.log", c.bytes));
    if (c.regex)
        SetRegex(c.search, c.flags);
    else
        SetSearch(c.search, static_cast<std::uint16_t>(SF_ACTIVE | c.flags));
    OpenAndWait(w);
    EXPECT_EQ(AllItems(), c.want);
    const std::wstring lines = std::to_wstring(c.want.size()) + L" lines";
    EXPECT_EQ(Caption(), L"Matching Lines - " + Wide(c.search) + L" - " + lines);
    EXPECT_EQ(StatusText(), lines + L"  (Enter or a double click shows one)");
    const bool shot = std::string(c.name) == "a regular expression";
    if (shot) Shot(MatchingLinesWindow(), "matching-lines-text.bmp");

    // Hex Dump: the same lines, each as the page's row of its hit.
    w.Command(IDM_HEX);
    ASSERT_EQ(w.TopOffset(), 0);
    const Items hex = AllItems();
    ASSERT_EQ(hex.size(), c.want.size());
    for (size_t k = 0; k < hex.size(); ++k) {
        const std::wstring prefix = c.want[k].substr(0, c.want[k].find(L' ') + 1);
        ASSERT_EQ(hex[k].substr(0, prefix.size()), prefix);
        // Some row of the page is the item's text after its prefix.
        bool found = false;
        for (int row = 0; row < w.state().lines.last - w.state().lines.current && !found; ++row)
            found = Ansi(w.LineText(row)) == hex[k].substr(prefix.size());
        EXPECT_TRUE(found) << "item " << k << " is no row of the page";
    }
    if (shot) Shot(MatchingLinesWindow(), "matching-lines-hex.bmp");
    EXPECT_NE(hex, c.want);
}

INSTANTIATE_TEST_SUITE_P(Searches, MatchingLinesOf, ::testing::ValuesIn(kListCases));

// With no search yet the Find Text dialog comes first; a new code builds
// the list again (what matches depends on it), and a file loaded in the
// viewer gets a list of its own.
TEST_F(MatchingLines, AsksForTheSearchFirstAndFollowsTheCodeAndTheFile) {
    ViewerWindow w(640, 400);
    w.Load(winscratch::WriteFile("matches.log", kLog));
    findtest::DialogWatch watch([](HWND dialog) {
        findtest::SetControlText(dialog, IDC_FIND_TEXT, "ERROR");
        findtest::SetCheck(dialog, IDC_FIND_CASE, true);
        findtest::Press(dialog, IDOK);
    });
    OpenAndWait(w);
    EXPECT_EQ(watch.dialogs(), 1);
    EXPECT_EQ(AllItems(), (Items{L"2: ERROR 1 alpha", L"5: last ERROR 3"}));

    SetRegex("ERROR [0-9]+");
    OpenAndWait(w);
    EXPECT_EQ(watch.dialogs(), 1) << "a search is defined: no dialog";
    ASSERT_EQ(AllItems().size(), 2u);
    // In UTF-16 the file's bytes hold no such characters.
    w.Command(IDM_CODE_FIRST + 4);
    ASSERT_TRUE(PumpUntil([] { return !MatchingLinesNow().building; }, 20000));
    w.Settle();
    EXPECT_TRUE(AllItems().empty());
    EXPECT_EQ(StatusText(), L"No line matches");
    w.Command(IDM_CODE_FIRST + 0);
    ASSERT_TRUE(PumpUntil([] { return !MatchingLinesNow().building; }, 20000));
    w.Settle();
    EXPECT_EQ(AllItems().size(), 2u);

    w.Load(winscratch::WriteFile("other.log", "x\r\ny ERROR 9\r\n"));
    ASSERT_TRUE(PumpUntil([] { return !MatchingLinesNow().building; }, 20000));
    w.Settle();
    EXPECT_EQ(AllItems(), (Items{L"2: y ERROR 9"}));
}

// Enter on an item, and a double click on another, show its line in the
// viewer: the line selected, the match drawn in yellow in that row alone.
TEST_F(MatchingLines, EnterAndADoubleClickShowTheLineWithTheMatch) {
    std::string bytes;
    for (int k = 1; k <= 200; ++k)
        bytes += "line " + std::to_string(k) + (k % 50 == 7 ? " ERROR 42 here" : " plain") + "\r\n";
    ViewerWindow w(640, 400);
    w.Load(winscratch::WriteFile("jump.log", bytes));
    SetRegex("ERROR [0-9]+");
    OpenAndWait(w);
    const Items items = AllItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1], L"57: line 57 ERROR 42 here");
    HWND list = MatchingLinesList();
    ViewerState& s = w.state();

    struct Way {
        const char* name;
        int item;
        int line;
        bool doubleClick;
    };
    for (const Way& way : {Way{"Enter", 2, 107, false}, Way{"double click", 1, 57, true}}) {
        SCOPED_TRACE(way.name);
        const std::string text = "line " + std::to_string(way.line) + " ERROR 42 here";
        const FileOffset hit = static_cast<FileOffset>(bytes.find(text)) + 5 +
                               static_cast<FileOffset>(std::to_string(way.line).size()) + 1;
        ListView_EnsureVisible(list, way.item, FALSE);
        w.Settle();
        if (way.doubleClick) {
            RECT r{};
            r.left = LVIR_BOUNDS;
            ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(way.item),
                                     reinterpret_cast<LPARAM>(&r)));
            const LPARAM at = MAKELPARAM(r.left + 20, (r.top + r.bottom) / 2);
            SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(list, WM_LBUTTONUP, 0, at);
            SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            SendMessageW(list, WM_LBUTTONUP, 0, at);
        } else {
            ListView_SetItemState(list, way.item, LVIS_FOCUSED | LVIS_SELECTED,
                                  LVIS_FOCUSED | LVIS_SELECTED);
            SetFocus(list);
            SendMessageW(list, WM_KEYDOWN, VK_RETURN, 1);
        }
        w.Settle();
        EXPECT_EQ(s.selStart, hit);
        EXPECT_EQ(s.selEnd, hit + 8);
        EXPECT_EQ(s.matchStart, hit);
        EXPECT_EQ(s.matchEnd, hit + 8);
        const int row = RowOf(w, hit);
        ASSERT_GE(row, 0) << "the hit's line is on the page";
        InvalidateRect(w.hwnd(), nullptr, FALSE);
        w.Settle();
        const auto yellow = YellowIn(w, row);
        EXPECT_GT(yellow.first, 0) << "the match is drawn in its row";
        EXPECT_EQ(yellow.second, 0) << "and nowhere else";
        EXPECT_NE(MatchingLinesWindow(), nullptr) << "the list stays open";
    }
    Shot(w.hwnd(), "matching-lines-jump.bmp");
    // Both windows as they stand on the screen.
    Shot(MatchingLinesWindow(), "matching-lines-list.bmp");
    wintest::Capture(GetDesktopWindow()).Save(winscratch::ProgramDir() + "\\matching-lines-screen.bmp");
}

// A search that does not compile, and one that runs into PCRE2's limit, say
// so in the status bar (the limit with its line's offset).
TEST_F(MatchingLines, RefusalsAndLimitsAreSaidInTheStatusBar) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* expression;
        const wchar_t* status;  // how the status bar begins
        size_t items;
    };
    const Case cases[] = {
        {"does not compile", kLog, "ERROR (unclosed", L"Not a valid expression: ", 0},
        {"PCRE2's limit", "ok 1\n" + std::string(50000, 'a') + "!\nlast 2\n", "\\d|(a+)+\\d",
         L"Stopped at the line at offset 5: ", 1},
    };
    ViewerWindow w(640, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Load(winscratch::WriteFile("refused.log", c.bytes));
        SetRegex(c.expression);
        OpenAndWait(w);
        const std::wstring status = StatusText();
        EXPECT_EQ(status.substr(0, std::wcslen(c.status)), c.status);
        EXPECT_EQ(AllItems().size(), c.items);
    }
}

// An 8 GiB file of zeros: Esc stops the build in moments and keeps what was
// found; closing the window while it builds ends the thread with it.
class MatchingLinesFar : public MatchingLines {
protected:
    void SetUp() override {
        MatchingLines::SetUp();
        const long long size = 8LL << 30;
        path_ = winscratch::SparseFile("matches-far.bin", size, 4096, "\na needle\n");
    }
    void TearDown() override {
        MatchingLines::TearDown();
        winscratch::Remove(path_);
    }
    // Opens the window and waits until the build has found the hit near the start.
    void StartBuild(ViewerWindow& w) {
        w.Load(path_);
        SetSearch("needle", SF_ACTIVE | SF_MATCH_CASE);
        w.Command(IDM_MATCHLINES);
        ASSERT_TRUE(PumpUntil([] { return MatchingLinesNow().count > 0; }, 10000));
        ASSERT_TRUE(MatchingLinesNow().building) << "the walk is still far from the end";
        ASSERT_EQ(MatchingLinesWorkers(), 1);
    }
    std::string path_;
};

TEST_F(MatchingLinesFar, EscStopsTheBuildAndKeepsWhatWasFound) {
    ViewerWindow w(640, 400);
    StartBuild(w);
    SendMessageW(MatchingLinesList(), WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(PumpUntil([] { return !MatchingLinesNow().building; }, 3000))
        << "the walk stops within moments";
    w.Settle();
    const MatchingLinesState now = MatchingLinesNow();
    EXPECT_LT(now.done, now.total);
    EXPECT_EQ(MatchingLinesWorkers(), 0);
    EXPECT_EQ(AllItems(), (Items{L"2: a needle"}));
    EXPECT_EQ(StatusText().substr(0, 11), L"Stopped at ");
    EXPECT_NE(StatusText().find(L": 1 line found"), std::wstring::npos) << StatusText().c_str();
}

TEST_F(MatchingLinesFar, ClosingTheWindowWhileItBuildsEndsTheThread) {
    ViewerWindow w(640, 400);
    StartBuild(w);
    const DWORD start = GetTickCount();
    DestroyWindow(MatchingLinesWindow());
    EXPECT_LT(GetTickCount() - start, 3000u) << "the window does not wait for the walk's end";
    EXPECT_EQ(MatchingLinesWindow(), nullptr);
    EXPECT_EQ(MatchingLinesWorkers(), 0) << "the thread was joined";
    w.Settle();
    w.Key(VK_END);
    EXPECT_GT(w.TopOffset(), 0) << "the viewer goes on";
}

// Follow mode: the lines the file gets are walked and listed, numbered on;
// the line the file ended in, listed before, is listed once, its text as
// it now is; a line end that arrives later does not count twice.
TEST_F(MatchingLines, FollowModeAddsTheLinesTheFileGets) {
    const std::string path =
        winscratch::WriteFile("follow-matches.log", "a ERROR 1\r\nb\r\nc ERROR x");
    ViewerWindow w(640, 400);
    w.Load(path);
    w.Command(IDM_FOLLOW);
    ASSERT_EQ(g_displayOptions.follow, 1);
    SetSearch("ERROR", SF_ACTIVE | SF_MATCH_CASE);
    OpenAndWait(w);
    EXPECT_EQ(AllItems(), (Items{L"1: a ERROR 1", L"3: c ERROR x"}));
    EXPECT_EQ(StatusText(), L"2 lines; lines the file gets are added");

    struct Growth {
        std::string bytes;
        Items want;
    };
    const Growth growths[] = {
        {" more\r", {L"1: a ERROR 1", L"3: c ERROR x more"}},
        {"\nd\r\nERR", {L"1: a ERROR 1", L"3: c ERROR x more"}},
        {"OR 2\r\nlast ERROR 3\r\n",
         {L"1: a ERROR 1", L"3: c ERROR x more", L"5: ERROR 2", L"6: last ERROR 3"}},
    };
    FileOffset length = w.state().file.length;
    for (const Growth& g : growths) {
        winscratch::WriteAt(path, length, g.bytes);
        length += static_cast<FileOffset>(g.bytes.size());
        ASSERT_TRUE(PumpUntil(
            [&] { return w.state().file.length == length && !MatchingLinesNow().building; }, 5000));
        w.Settle();
        EXPECT_EQ(AllItems(), g.want) << "after " << length << " bytes";
    }
}

}  // namespace
