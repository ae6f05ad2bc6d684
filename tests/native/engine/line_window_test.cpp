/*
 * Fills a window's table of lines around a file offset, or around a table index when the offset is
 * -1, and checks which lines land where. Scratch files with lines of known length turn each
 * expected offset into plain arithmetic. A test sets up a Window, calls Fill, checks the status
 * and Fault, then reads the entries: lines run from first up to last, last is the terminator, and
 * current is the top of the page. A scroll by index needs an earlier Fill, since the index refers
 * to the table that Fill left.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/scratch.h"
#include "viewer/engine/engine.h"
#include "support/window_fixture.h"

namespace {

// Rows "row 00000" CR LF: 11 bytes each, so every format's line starts can be
// worked out.
constexpr int kRowBytes = 11;
// The row length holds while the number has five digits, so n may go up to 100,000. Each row with
// its closing null takes 12 of the 16 characters.
std::string Rows(int n) {
    std::string s;
    char row[16];
    for (int i = 0; i < n; ++i) {
        std::snprintf(row, sizeof row, "row %05d\r\n", i);
        s += row;
    }
    return s;
}

// Written on the first call and then shared by the tests of the process, so no test may change it;
// the one that shrinks a file writes its own.
const std::string& RowsFile() {
    static const std::string path = scratch::WriteFile("rows.txt", Rows(20000));
    return path;
}

// One display format with the bytes each of its lines takes in RowsFile().
struct Format {
    // Goes into test names and scratch file names, so it is kept to letters, digits and
    // underscores.
    const char* name;
    int format;
    std::int32_t width;
    // Follows from the format: text takes a whole row with its CR LF, hex 16 bytes, and raw as
    // many bytes as its width, whatever line ends they hold.
    int lineBytes;
};

void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

const Format kText{"text", 0, 80, kRowBytes};
const Format kHex{"hex", 1, 80, 16};
const Format kRaw{"raw", 2, 24, 24};

std::string FormatName(const ::testing::TestParamInfo<Format>& info) {
    return info.param.name;
}

WindowSetup SetupFor(const Format& f) {
    WindowSetup s;
    s.format = f.format;
    s.width = f.width;
    return s;
}

class EveryFormat : public ::testing::TestWithParam<Format> {};

TEST_P(EveryFormat, EmptyFileGivesOnlyTheTerminator) {
    std::string path = scratch::WriteFile(std::string("empty-") + GetParam().name, "");
    Window w(path, SetupFor(GetParam()));
    ASSERT_EQ(w.Fill(0), 0u);
    EXPECT_EQ(w.lines.current, 0);
    EXPECT_EQ(w.lines.first, 0);
    EXPECT_EQ(w.lines.last, 0);
    // A length of -1 marks the terminator, which here is the only entry.
    EXPECT_EQ(w.Line(0).length, -1);
    EXPECT_EQ(w.Line(0).offset, 0);
    EXPECT_EQ(w.text.used, 0);
}

TEST_P(EveryFormat, TargetZeroFillsForwardOnly) {
    Window w(RowsFile(), SetupFor(GetParam()));
    ASSERT_EQ(w.Fill(0), 0u);
    ASSERT_EQ(w.Fault(), "");
    EXPECT_EQ(w.lines.current, 0);
    EXPECT_EQ(w.lines.first, 0);
    EXPECT_EQ(w.Line(0).offset, 0);
    EXPECT_EQ(w.Line(1).offset, GetParam().lineBytes);
    EXPECT_GT(w.lines.last, 100);
    EXPECT_EQ(w.file.offset, 0) << "a backward pass would have read elsewhere";
}

// With nothing below the target, the terminator takes the last slot and the lines are laid out
// upward from the end. In raw the last line starts at 220,000 - 24 = 219,976, not at 219,984, the
// last multiple of 24.
TEST_P(EveryFormat, TargetAtTheEndFillsFromBelow) {
    Window w(RowsFile(), SetupFor(GetParam()));
    const FileOffset length = w.file.length;
    ASSERT_EQ(w.Fill(length), 0u);
    ASSERT_EQ(w.Fault(), "");
    EXPECT_EQ(w.lines.last, kLineEntries - 1);
    EXPECT_EQ(w.lines.current, w.lines.last - 1);
    EXPECT_EQ(w.Line(w.lines.last).offset, length);
    EXPECT_LT(w.lines.first, w.lines.current - 100);
    EXPECT_EQ(w.Line(w.lines.current).offset, length - GetParam().lineBytes)
        << "lines laid out backward end at the end of the file";
}

TEST_P(EveryFormat, ScrollAboveTheTablePutsTheLineAtTheTop) {
    const int lineBytes = GetParam().lineBytes;
    Window w(RowsFile(), SetupFor(GetParam()));
    ASSERT_EQ(w.Fill(5000 * static_cast<FileOffset>(lineBytes)), 0u);
    ASSERT_EQ(w.Fault(), "");
    const int first = w.lines.first;
    // Both offsets are taken now because the next Fill moves the lines to other indexes.
    const FileOffset wasAtFirst = w.Line(first).offset;
    const FileOffset anchor = w.Line(first + 17).offset;

    // The anchor is the line a page below the wanted top: first - 3 + 20 = first + 17. It must end
    // up 20 entries below the new top, at 490 + 20 = 510.
    ASSERT_EQ(w.Fill(-1, first - 3), 0u);  // 20 lines a page
    ASSERT_EQ(w.Fault(), "");
    EXPECT_EQ(w.lines.current, 490);
    EXPECT_EQ(w.Line(490).offset, wasAtFirst - 3 * lineBytes) << "the line that was at first - 3";
    EXPECT_EQ(w.Line(510).offset, anchor) << "the anchor line";
}

TEST_P(EveryFormat, ScrollToTheFilesFirstLineKeepsTheTableWhole) {
    // The page shows the file's second line at the top; a page up anchors on
    // it and the backward pass ends on the first line, at offset 0.
    const int lineBytes = GetParam().lineBytes;
    Window w(RowsFile(), SetupFor(GetParam()));
    ASSERT_EQ(w.Fill(lineBytes), 0u);
    ASSERT_EQ(w.Line(w.lines.current).offset, lineBytes);
    // Asks for 20 lines up where only one exists, so the top stops at offset 0 and the anchor is
    // one entry below it instead of 20.
    ASSERT_EQ(w.Fill(-1, w.lines.current - 20), 0u);
    EXPECT_EQ(w.Fault(), "");
    EXPECT_EQ(w.Line(w.lines.current).offset, 0);
    EXPECT_EQ(w.Line(w.lines.current + 1).offset, lineBytes);
    EXPECT_GT(w.lines.last, w.lines.current + 20);
}

TEST_P(EveryFormat, ScrollOutsideTheTableIsAnErrorAndChangesNothing) {
    Window w(RowsFile(), SetupFor(GetParam()));
    ASSERT_EQ(w.Fill(3000 * static_cast<FileOffset>(GetParam().lineBytes)), 0u);
    const LineTable before = w.lines;
    // Copied up to the capacity, so that the comparison also covers slots outside first to last.
    std::vector<LineEntry> entries(w.lines.entries, w.lines.entries + w.lines.capacity);
    const TextBuffer text = w.text;
    const FileOffset fileOffset = w.file.offset;

    // From first - 21 the anchor would be at first - 1, just above the table; last + 1 is just
    // past the terminator.
    for (std::int32_t index : {before.first - 21, before.last + 1, -30000}) {
        EXPECT_EQ(w.Fill(-1, index), ST_ERROR) << "index " << index;
        EXPECT_EQ(w.lines.first, before.first);
        EXPECT_EQ(w.lines.current, before.current);
        EXPECT_EQ(w.lines.last, before.last);
        EXPECT_EQ(w.text.used, text.used);
        EXPECT_EQ(w.file.offset, fileOffset);
        EXPECT_EQ(0, std::memcmp(entries.data(), w.lines.entries, entries.size() * sizeof(LineEntry)));
    }
}

TEST_P(EveryFormat, MarkAtALineStartLightsThatLine) {
    const int lineBytes = GetParam().lineBytes;
    Window w(RowsFile(), SetupFor(GetParam()));
    const FileOffset top = 700 * static_cast<FileOffset>(lineBytes);
    w.AddMark(top + lineBytes, LF_MARKED);
    // One byte into its line, to show that a mark lights the line that holds it, not only one
    // starting there.
    w.AddMark(top + 2 * lineBytes + 1, LF_FOUND);
    ASSERT_EQ(w.Fill(top), 0u);
    const int c = w.lines.current;
    ASSERT_EQ(w.Line(c).offset, top);
    EXPECT_EQ(w.Line(c).flags & LF_MARK_MASK, 0u);
    EXPECT_EQ(w.Line(c + 1).flags & LF_MARK_MASK, LF_MARKED);
    EXPECT_EQ(w.Line(c + 2).flags & LF_MARK_MASK, LF_FOUND);
    EXPECT_EQ(w.Line(c + 3).flags & LF_MARK_MASK, 0u);
}

TEST_P(EveryFormat, MissingFileIsAnError) {
    Window w(scratch::Dir() + "/missing", SetupFor(GetParam()));
    EXPECT_TRUE(w.Fill(0) & ST_ERROR);
    EXPECT_TRUE(w.Fill(100) & ST_ERROR);
}

TEST_P(EveryFormat, TargetPastAShrunkEndShowsNothing) {
    std::string path = scratch::WriteFile(std::string("shrunk-") + GetParam().name, Rows(100));
    Window w(path, SetupFor(GetParam()));
    ASSERT_EQ(w.Fill(500), 0u);
    EXPECT_GT(w.lines.last, w.lines.first);
    // Leaves 110 bytes under a window that has shown offset 500. The next Fill still succeeds,
    // with an empty table whose terminator stays at the target, not at the new end.
    scratch::WriteFile(std::string("shrunk-") + GetParam().name, Rows(10));
    ASSERT_EQ(w.Fill(500), 0u);
    EXPECT_EQ(w.Fault(), "");
    EXPECT_EQ(w.lines.first, w.lines.last);
    EXPECT_EQ(w.Line(w.lines.last).offset, 500);
}

// Half a page above the middle would be (30 - 80) / 2 = -25, outside the table, so the usual place
// for the top cannot be used.
TEST_P(EveryFormat, PageTallerThanTheTableStaysInside) {
    WindowSetup s = SetupFor(GetParam());
    s.capacity = 30;
    s.pageLines = 80;
    Window w(RowsFile(), s);
    for (FileOffset target : {FileOffset{0}, FileOffset{5000}, w.file.length}) {
        ASSERT_EQ(w.Fill(target), 0u) << "target " << target;
        EXPECT_EQ(w.Fault(), "") << "target " << target;
    }
    // A page of 80 from first - 1 reaches index first + 79, far beyond 30 entries, yet the scroll
    // must succeed.
    ASSERT_EQ(w.Fill(-1, w.lines.first - 1), 0u);
    EXPECT_EQ(w.Fault(), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat, ::testing::Values(kText, kHex, kRaw), FormatName);

// Where the top line starts for a target inside a line.
constexpr FileOffset kRowsLength = 20000 * kRowBytes;

// One target and the line expected at the top. The test also checks the line above, so the top
// must lie at least one full line into the file.
struct TopCase {
    const char* name;
    Format format;
    FileOffset target;
    FileOffset top;  // where the top line starts
    FileOffset end;  // and where it ends
};

void PrintTo(const TopCase& c, std::ostream* os) { *os << c.name; }

class TopLine : public ::testing::TestWithParam<TopCase> {};

TEST_P(TopLine, StartsWhereTheLayoutPutsIt) {
    const TopCase& c = GetParam();
    Window w(RowsFile(), SetupFor(c.format));
    // The table's numbers are worked out from this constant, so the file must really have that
    // length.
    ASSERT_EQ(w.file.length, kRowsLength);
    ASSERT_EQ(w.Fill(c.target), 0u);
    ASSERT_EQ(w.Fault(), "");
    const int top = w.lines.current;
    EXPECT_EQ(w.Line(top).offset, c.top);
    EXPECT_EQ(w.End(top), c.end);
    EXPECT_EQ(w.Line(top - 1).offset, c.top - c.format.lineBytes) << "the line above";
}

// Hex and raw start the top line at the target itself: raw at 24,007 gives 24,007 to 24,031, with
// 23,983 above. Text goes back to the start of the row: 11,004 gives 11,000. The LF at 11,010
// still belongs to that row.
INSTANTIATE_TEST_SUITE_P(
    Table, TopLine,
    ::testing::Values(
        TopCase{"hex_tenth_byte_of_a_line", kHex, 0x1234 + 9, 0x1234 + 9, 0x1234 + 25},
        TopCase{"hex_inside_the_short_last_line", kHex, kRowsLength - 5, kRowsLength - 5,
                kRowsLength},
        TopCase{"raw_inside_a_line", kRaw, 1000 * 24 + 7, 1000 * 24 + 7, 1001 * 24 + 7},
        TopCase{"raw_inside_the_short_last_line", kRaw, kRowsLength - 5, kRowsLength - 5,
                kRowsLength},
        TopCase{"text_middle_of_a_short_line", kText, 1000 * kRowBytes + 4, 1000 * kRowBytes,
                1001 * kRowBytes},
        TopCase{"text_on_the_line_end", kText, 1000 * kRowBytes + 10, 1000 * kRowBytes,
                1001 * kRowBytes},
        TopCase{"text_at_a_line_start", kText, 1000 * kRowBytes, 1000 * kRowBytes,
                1001 * kRowBytes},
        TopCase{"text_middle_of_the_last_line", kText, kRowsLength - 5, kRowsLength - kRowBytes,
                kRowsLength}),
    [](const auto& info) { return std::string(info.param.name); });

// A jump into a wrapped line outside the table: the top line is the display
// line that holds the target, and it shows exactly the bytes it stands for.
struct WrappedJump {
    const char* name;
    FileOffset target;
    FileOffset top;
    const char* text;
};

class WrappedJumps : public ::testing::TestWithParam<WrappedJump> {};

TEST_P(WrappedJumps, TopLineHoldsTheTarget) {
    // The long line starts at 6, after "head" and its CR LF. At width 10 it wraps into rows at 6
    // and 16, with its CR at 26 and LF at 27.
    std::string bytes = "head\r\n0123456789abcdefghij\r\n";
    for (int i = 0; i < 3000; ++i) bytes += "filler line " + std::to_string(i) + "\r\n";
    std::string path = scratch::WriteFile("wrapped-jump.txt", bytes);
    WindowSetup s;
    s.format = 0;
    s.width = 10;
    s.flags = DF_WRAP;
    Window w(path, s);
    const WrappedJump& c = GetParam();
    ASSERT_EQ(w.Fill(c.target), 0u);
    ASSERT_EQ(w.Fault(), "");
    const int top = w.lines.current;
    EXPECT_EQ(w.Line(top).offset, c.top);
    EXPECT_EQ(w.Text(top), c.text);
    EXPECT_LE(w.Line(top).offset, c.target);
    EXPECT_GT(w.End(top), c.target);
}

// The line_end case aims at the LF, 6 + 21 = 27, which counts as part of the second row though it
// is not in that row's text.
INSTANTIATE_TEST_SUITE_P(
    Table, WrappedJumps,
    ::testing::Values(WrappedJump{"first_half", 6 + 5, 6, "0123456789"},
                      WrappedJump{"second_half", 6 + 15, 16, "abcdefghij"},
                      WrappedJump{"last_byte_of_the_first_half", 6 + 9, 6, "0123456789"},
                      WrappedJump{"line_end", 6 + 21, 16, "abcdefghij"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineWindow, WrapPointDeepInALongLineStaysTheTop) {
    // One physical line much longer than the text the window holds: laying
    // its start out again does not fit beside the lines below the top.
    std::string path = scratch::WriteFile("long-line.txt", std::string(100000, 'x') + "\n");
    WindowSetup s;
    s.format = 0;
    s.width = 80;
    s.flags = DF_WRAP;
    Window w(path, s);
    // 4,000 is 50 rows of 80, so the target is itself a wrap point and must not be moved.
    ASSERT_EQ(w.Fill(4000), 0u);
    ASSERT_EQ(w.Fault(), "");
    const int top = w.lines.current;
    EXPECT_EQ(w.Line(top).offset, 4000);
    EXPECT_EQ(w.Text(top), std::string(80, 'x'));
    EXPECT_EQ(w.Line(top).flags, 0u);
    EXPECT_EQ(w.End(top), 4080);
}

TEST(LineWindow, HexDumpTooNarrowIsPassedUp) {
    WindowSetup s;
    s.format = 1;
    s.width = 21;
    Window w(RowsFile(), s);
    // Equality, not a bit test: both bits must come back and no others, from the top of the file
    // as well as from a target with lines above it.
    EXPECT_EQ(w.Fill(0), ST_ERROR | ST_TOO_NARROW);
    EXPECT_EQ(w.Fill(5000), ST_ERROR | ST_TOO_NARROW);
}

TEST(LineWindow, TargetBelowMinusOneIsAnError) {
    Window w(RowsFile(), SetupFor(kHex));
    ASSERT_EQ(w.Fill(160), 0u);
    // Only -1 selects the scroll by index. The earlier table must survive the error, with its top
    // still at 160.
    EXPECT_EQ(w.Fill(-2), ST_ERROR);
    EXPECT_EQ(w.Line(w.lines.current).offset, 160);
}

TEST(LineWindow, CurrentStartsHalfAPageAboveTheMiddle) {
    WindowSetup s = SetupFor(kHex);
    s.pageLines = 37;
    Window w(RowsFile(), s);
    ASSERT_EQ(w.Fill(48000), 0u);
    EXPECT_EQ(w.lines.current, (kLineEntries - 37) / 2);
}

}  // namespace
