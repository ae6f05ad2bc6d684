// Page Down and Page Up in the real window, maximized and small, on pages of
// lines that the text room cannot hold whole and on lines that meet the
// room's end: each Page Down's new top is where the shown page ended, Page
// Up's new page ends where the old one began, no row on the page shows less
// than its line, and End shows the last byte. Captures of the maximized
// window are written beside the test program.
#include <gtest/gtest.h>

#include <string>

#include "command_support.h"
#include "support/win_scratch.h"

namespace {

using cmdtest::Capture;

struct Shown {
    FileOffset top, end;
    std::string fault;
};

// The page as it is painted: rows from the top, as many as it shows.
Shown PageOf(const ViewerWindow& w) {
    const ViewerState& s = w.state();
    const LineTable& t = s.lines;
    const int rows = PageRows(s);
    const int end = t.current + rows < t.last ? t.current + rows : t.last;
    Shown p{t.entries[t.current].offset, t.entries[end].offset, ""};
    for (int k = t.current; k < end; ++k) {
        const LineEntry& e = t.entries[k];
        // Plain characters, one a byte: a row that shows fewer of its bytes
        // than all but its line end, and is not truncated, was cut short.
        if (!(e.flags & LF_TRUNCATED) && t.entries[k + 1].offset - e.offset - e.length > 2)
            p.fault = "the row at " + std::to_string(e.offset) + " is cut";
    }
    return p;
}

std::string Lines(int count, int length) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(static_cast<size_t>(length), static_cast<char>('a' + i % 26));
        s += line + "\r\n";
    }
    return s;
}

// Pages down from the start to the end, then up from the end to the start.
void PageThrough(ViewerWindow& w, const std::string& what, const std::string& shot) {
    const FileOffset length = w.state().file.length;
    w.Key(VK_HOME);
    Shown page = PageOf(w);
    ASSERT_EQ(page.top, 0) << what;
    for (int moves = 0; page.end < length; ++moves) {
        ASSERT_LT(moves, 5000) << what;
        ASSERT_EQ(page.fault, "") << what;
        w.Key(VK_NEXT);
        if (moves == 0 && !shot.empty()) Capture(w.hwnd()).Save(winscratch::ProgramDir() + "\\" + shot);
        const Shown next = PageOf(w);
        ASSERT_EQ(next.top, page.end) << what << ": Page Down from " << page.top;
        page = next;
    }
    w.Key(VK_END);
    page = PageOf(w);
    EXPECT_EQ(page.end, length) << what << ": End shows up to " << page.end;
    for (int moves = 0; page.top > 0; ++moves) {
        ASSERT_LT(moves, 5000) << what;
        w.Key(VK_PRIOR);
        const Shown next = PageOf(w);
        ASSERT_EQ(next.fault, "") << what;
        ASSERT_LT(next.top, page.top) << what;
        if (next.top > 0) {
            ASSERT_EQ(next.end, page.top) << what << ": Page Up from " << page.top;
        }
        page = next;
    }
}

TEST(PageDown, AMaximizedWindowOnLinesTheRoomCannotHoldAPageOf) {
    ResetOptions();
    g_displayOptions.flags = DF_FIXED_LENGTH | DF_EXPAND_TABS;
    g_displayOptions.lineLength = 723;
    ViewerWindow w(640, 480);
    ShowWindow(w.hwnd(), SW_MAXIMIZE);
    w.Settle();
    w.Load(winscratch::WriteFile("lines-of-600.txt", Lines(400, 600)));
    ASSERT_GT(w.state().pageLines * 600, kTextBytes) << "a page of rows the room cannot hold";
    PageThrough(w, "600-character lines, maximized", "page-down-maximized.bmp");
}

TEST(PageDown, LinesThatMeetTheRoomsEndAtSeveralHeights) {
    const std::string text = Lines(2000, 71);  // 146 KB of 73-byte lines
    const std::string path = winscratch::WriteFile("lines-of-73.txt", text);
    for (int rows : {10, 20, 40}) {
        ResetOptions();
        g_displayOptions.flags = DF_FIXED_LENGTH | DF_EXPAND_TABS;
        g_displayOptions.lineLength = 80;
        ViewerWindow w(640, 100);
        w.ResizeClient(640, rows * w.state().lineHeight);
        w.Load(path);
        ASSERT_EQ(w.state().pageLines, rows);
        PageThrough(w, "73-byte lines, " + std::to_string(rows) + " rows",
                    rows == 20 ? "page-down-73.bmp" : "");
    }
}

}  // namespace
