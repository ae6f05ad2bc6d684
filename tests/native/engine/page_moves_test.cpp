// Page Down and Page Up as the window makes them, where a page of lines is
// as large as the text room or larger, and where lines are longer than a
// block: Page Down from Home to the end, then End and Page Up to the start.
// Each Page Down's new top is where the shown page ended, each Page Up's new
// page ends where the old one began (so no line is passed over unseen), no
// row is cut by the text room, the page is full while the file goes on and
// the room holds it, and End shows the last byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/scratch.h"
#include "viewer/engine/engine.h"
#include "support/window_fixture.h"

namespace {

struct Case {
    const char* name;
    std::string bytes;
    std::int32_t width;
    std::uint32_t flags;
    std::int32_t pageLines;
};

std::string Repeated(const std::string& line, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += line;
    return s;
}

std::string NumberedLines(int count, int length) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(static_cast<size_t>(length), 'x');
        s += line + "\r\n";
    }
    return s;
}

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"lines_of_2000_width_723_page_45", Repeated(std::string(2000, 'y') + "\r\n", 60), 723,
         DF_EXPAND_TABS, 45},
        {"lines_of_600_width_723_page_60", Repeated(std::string(600, 'z') + "\r\n", 200), 723,
         DF_EXPAND_TABS, 60},
        {"200k_wrapped_at_1000_page_40", std::string(200000, 'w'), 1000, DF_WRAP | DF_EXPAND_TABS, 40},
        {"70k_wrapped_at_32767_page_40", std::string(70000, 'x'), 32767, DF_WRAP | DF_EXPAND_TABS, 40},
    };
    for (int page : {10, 20, 33, 40, 55})
        cases.push_back({"lines_of_73", NumberedLines(2000, 71), 80, DF_EXPAND_TABS, page});
    return cases;
}

// The page as the window paints it: rows from the top, at most a page.
struct Page {
    FileOffset top, end;
    std::string fault;  // a row before the end cut by the room
};

Page Shown(const Window& w) {
    const LineTable& t = w.lines;
    const int end = t.current + w.setup.pageLines < t.last ? t.current + w.setup.pageLines : t.last;
    Page p{w.Line(t.current).offset, w.Line(end).offset, ""};
    // The files' characters are plain, one a byte: a row that shows fewer
    // of its bytes than all but a line end, and is not truncated at the
    // width, was cut by the text room.
    for (int k = t.current; k < end; ++k) {
        const LineEntry& e = w.Line(k);
        if (!(e.flags & LF_TRUNCATED) && w.End(k) - e.offset - e.length > 2) {
            std::ostringstream why;
            why << "the row at " << e.offset << " shows " << e.length << " of the bytes up to "
                << w.End(k);
            p.fault = why.str();
        }
    }
    return p;
}

std::string Describe(const Case& c) {
    return std::string(c.name) + " page " + std::to_string(c.pageLines);
}

TEST(PageMoves, PageDownFromHomeShowsEveryLineOnce) {
    for (const Case& c : Cases()) {
        const std::string path = scratch::WriteFile("paged", c.bytes);
        const FileOffset length = static_cast<FileOffset>(c.bytes.size());
        WindowSetup setup;
        setup.width = c.width;
        setup.flags = c.flags;
        setup.pageLines = c.pageLines;
        Window w(path, setup);
        ASSERT_EQ(w.Move(0, 0) & ST_ERROR, 0u) << Describe(c);
        Page page = Shown(w);
        ASSERT_EQ(page.top, 0) << Describe(c);
        for (int moves = 0; page.end < length; ++moves) {
            ASSERT_LT(moves, 100000) << Describe(c);
            ASSERT_EQ(page.fault, "") << Describe(c);
            // The file goes on: the page is full unless the room ran out.
            const int rows = w.lines.last - w.lines.current;
            if (rows < c.pageLines) {
                std::int64_t held = 0;
                for (int k = w.lines.current; k < w.lines.last; ++k) held += w.Line(k).length;
                EXPECT_GT(held + c.width, w.text.capacity)
                    << Describe(c) << ": a page of " << rows << " rows at " << page.top;
            }
            ASSERT_EQ(w.Move(c.pageLines) & ST_ERROR, 0u) << Describe(c);
            ASSERT_EQ(w.Fault(), "") << Describe(c);
            const Page next = Shown(w);
            ASSERT_EQ(next.top, page.end) << Describe(c) << ": after the page at " << page.top;
            page = next;
        }
        EXPECT_EQ(page.fault, "") << Describe(c);
        scratch::Remove(path);
    }
}

TEST(PageMoves, EndThenPageUpShowsEveryLineOnce) {
    for (const Case& c : Cases()) {
        const std::string path = scratch::WriteFile("paged", c.bytes);
        const FileOffset length = static_cast<FileOffset>(c.bytes.size());
        WindowSetup setup;
        setup.width = c.width;
        setup.flags = c.flags;
        setup.pageLines = c.pageLines;
        Window w(path, setup);
        ASSERT_EQ(w.Move(0, length) & ST_ERROR, 0u) << Describe(c);
        ASSERT_EQ(w.Fault(), "") << Describe(c);
        Page page = Shown(w);
        EXPECT_EQ(page.end, length) << Describe(c) << ": End shows up to " << page.end;
        EXPECT_EQ(page.fault, "") << Describe(c);
        for (int moves = 0; page.top > 0; ++moves) {
            ASSERT_LT(moves, 100000) << Describe(c);
            ASSERT_EQ(w.Move(-c.pageLines) & ST_ERROR, 0u) << Describe(c);
            ASSERT_EQ(w.Fault(), "") << Describe(c);
            const Page next = Shown(w);
            ASSERT_EQ(next.fault, "") << Describe(c);
            ASSERT_LT(next.top, page.top) << Describe(c);
            // The page above meets the one below; at the start of the file it
            // may reach further.
            if (next.top > 0)
                ASSERT_EQ(next.end, page.top) << Describe(c) << ": above the page at " << page.top;
            else
                ASSERT_GE(next.end, page.top) << Describe(c);
            page = next;
        }
        scratch::Remove(path);
    }
}

}  // namespace
