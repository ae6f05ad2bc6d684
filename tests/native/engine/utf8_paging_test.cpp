// Paging through UTF-8 full of invalid sequences with the line window: page
// by page forward from the start and backward from the end, the same lines
// with the same text, each byte in one line: a block or a page never cuts a
// sequence so that it shows otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch.h"
#include "shared/utf8_subparts.h"
#include "viewer/engine/engine.h"
#include "support/window_fixture.h"

namespace {

// Lines of up to `maxLine` pieces: ASCII, valid characters and the invalid
// sequences of the subpart table, so that read blocks end at every place
// inside them.
std::string BrokenUtf8(std::uint32_t seed, int size, int maxLine) {
    // The bounds 8 and 4 passed to next() below are the sizes of these two arrays and must change
    // with them.
    static const char* const kValid[] = {"a", "Z", " ", "\t", "\xC3\xA9", "\xE4\xB8\xAD",
                                         "\xF0\x9F\x98\x80", "\xCC\x81"};
    static const char* const kEnds[] = {"\r", "\n", "\r\n", "\n\r"};
    const size_t invalid = sizeof utf8cases::kSubparts / sizeof utf8cases::kSubparts[0];
    std::uint32_t state = seed;
    auto next = [&](std::uint32_t bound) {
        // Unsigned arithmetic wraps at 32 bits, so a seed gives the same bytes on every run and a
        // failure can be repeated. The low bits of such a generator repeat soonest, hence the
        // shift by 8.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    std::string s;
    while (static_cast<int>(s.size()) < size) {
        // From 0 to `maxLine`, so empty lines occur, and a CR followed by an empty line's LF then
        // reads as one line end. The lines of the result can therefore be fewer than the rounds of
        // this loop.
        const int n = static_cast<int>(next(static_cast<std::uint32_t>(maxLine) + 1));
        for (int i = 0; i < n; ++i) {
            if (next(3) == 0) s += utf8cases::kSubparts[next(static_cast<std::uint32_t>(invalid))].bytes;
            else s += kValid[next(8)];
        }
        // Added after every line, so the result ends with a line end and is usually somewhat
        // longer than `size`.
        s += kEnds[next(4)];
    }
    return s;
}

// `end` is the offset after the line's last byte, line end included, which lets neighbouring lines
// be checked for gaps and overlaps.
struct ShownLine {
    FileOffset offset, end;
    std::string text;
};

// `name` becomes part of a file name and of the test's name, so it has to be unique and keep to
// letters, digits and underscores.
struct Look {
    const char* name;
    std::int32_t width;
    std::uint32_t flags;
    int capacity;
};

const Look kLooks[] = {
    {"cut", 80, DF_EXPAND_TABS | DF_CODE_UTF8, kLineEntries},
    {"wrapped_narrow_small_table", 13, DF_WRAP | DF_EXPAND_TABS | DF_CODE_UTF8, 60},
    {"wrapped_one_column", 1, DF_WRAP | DF_CODE_UTF8, kLineEntries},
    {"tabs_as_symbols", 37, DF_CODE_UTF8, kLineEntries},
};

class BrokenUtf8Paging : public ::testing::TestWithParam<Look> {};

void PrintTo(const Look& l, std::ostream* os) { *os << l.name; }

TEST_P(BrokenUtf8Paging, BackwardShowsTheLinesForwardShows) {
    const Look& look = GetParam();
    // More than three read blocks, so that several block ends fall within the text.
    const std::string bytes = BrokenUtf8(11, 3 * kReadBlockSize + 777, 300);
    WindowSetup setup;
    setup.width = look.width;
    setup.flags = look.flags;
    setup.capacity = look.capacity;
    Window w(scratch::WriteFile(std::string("broken-") + look.name, bytes), setup);
    const FileOffset length = w.file.length;
    const int page = w.setup.pageLines;

    std::vector<ShownLine> forward;
    FileOffset target = 0;
    ASSERT_EQ(w.Fill(target), 0u);
    for (int pages = 0;; ++pages) {
        ASSERT_EQ(w.Fault(), "") << "page " << pages << " at " << target;
        const int top = w.lines.current;
        // The page may be cut short by the end of the table. `end` can then be the terminator,
        // whose offset is still valid and tells where to go on.
        const int end = top + page < w.lines.last ? top + page : w.lines.last;
        for (int k = top; k < end; ++k) forward.push_back({w.Line(k).offset, w.End(k), w.Text(k)});
        const FileOffset next = w.Line(end).offset;
        if (next >= length) break;
        // Without this a page that starts where the last one did would repeat forever.
        ASSERT_GT(next, target) << "no progress at page " << pages;
        target = next;
        ASSERT_EQ(w.Fill(target), 0u) << "page " << pages;
    }

    std::vector<ShownLine> backward;  // from the end
    ASSERT_EQ(w.Fill(length), 0u);
    // Lines from this offset on are already collected; it moves up to the top of each page taken.
    FileOffset shownFrom = length;
    for (int pages = 0;; ++pages) {
        ASSERT_EQ(w.Fault(), "") << "page " << pages << " above " << shownFrom;
        const int top = w.lines.current;
        const FileOffset topOffset = w.Line(top).offset;
        ASSERT_LT(topOffset, shownFrom) << "no progress at page " << pages;
        std::vector<ShownLine> onPage;
        // A page near the file's start can reach down into lines already taken, so the offset and
        // not the count of lines ends it.
        for (int k = top; k < w.lines.last && w.Line(k).offset < shownFrom; ++k)
            onPage.push_back({w.Line(k).offset, w.End(k), w.Text(k)});
        // Reversed, so that the whole list runs from the file's end to its start.
        backward.insert(backward.end(), onPage.rbegin(), onPage.rend());
        if (topOffset == 0) break;
        shownFrom = topOffset;
        // May be negative. While it is still in the table only `current` moves; otherwise Fill
        // gets the index, and index + page is the old top line, from which the window is rebuilt.
        const int index = top - page;
        if (index < w.lines.first)
            ASSERT_EQ(w.Fill(-1, index), 0u) << "page " << pages;
        else
            w.lines.current = static_cast<std::int16_t>(index);
    }

    ASSERT_FALSE(forward.empty());
    EXPECT_EQ(forward.front().offset, 0);
    EXPECT_EQ(forward.back().end, length);
    for (size_t i = 1; i < forward.size(); ++i)
        ASSERT_EQ(forward[i].offset, forward[i - 1].end) << "forward line " << i;
    // Fatal, since the loop below indexes `backward` by the size of `forward`.
    ASSERT_EQ(backward.size(), forward.size());
    for (size_t i = 0; i < forward.size(); ++i) {
        const ShownLine& f = forward[i];
        // `backward` runs the other way: the first forward line is compared with its last entry.
        const ShownLine& b = backward[backward.size() - 1 - i];
        ASSERT_EQ(b.offset, f.offset) << "line " << i;
        ASSERT_EQ(b.end, f.end) << "line " << i;
        ASSERT_EQ(b.text, f.text) << "line " << i << " at " << f.offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, BrokenUtf8Paging, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
