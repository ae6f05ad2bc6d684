// Line windows on a sparse file of 8 GiB: offsets far beyond 32 bits, Hex
// Dump labels of all nine digits the file's offsets take.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/expect_lines.h"
#include "support/scratch.h"
#include "viewer/engine/engine.h"
#include "support/window_fixture.h"

namespace {

// 0x200000000, so the last byte's offset, 0x1FFFFFFFF, already needs nine hex digits. The shift is
// done in FileOffset, as it would overflow a 32-bit int.
constexpr FileOffset kLength = FileOffset{8} << 30;
// 0x100000000, the first offset that does not fit 32 bits: a value cut to 32 bits would come out
// as 0 here.
constexpr FileOffset kMiddle = FileOffset{4} << 30;
// Nine characters, "row " and five digits, plus CR and LF. The checks count in steps of this, so
// it must change together with the format in Rows().
constexpr int kRowBytes = 11;
constexpr int kRows = 3000;

// The number in each row tells which one a window shows, so a window that is off by whole rows is
// noticed as well.
std::string Rows() {
    std::string s;
    char row[16];
    for (int i = 0; i < kRows; ++i) {
        std::snprintf(row, sizeof row, "row %05d\r\n", i);
        s += row;
    }
    return s;
}

// The file: zeros, with the rows written from `at`.
struct Sparse {
    std::string path;
    FileOffset at;
    std::string rows;
    // The expected content is worked out from the offset alone, without reading the file. -1
    // stands for a place outside the file, to tell it from a zero byte inside.
    int Byte(FileOffset offset) const {
        if (offset < 0 || offset >= kLength) return -1;
        if (offset < at || offset >= at + static_cast<FileOffset>(rows.size())) return 0;
        return static_cast<unsigned char>(rows[static_cast<size_t>(offset - at)]);
    }
    expect::Places Places(FileOffset from, FileOffset to) const {
        expect::Places p;
        for (FileOffset o = from; o < to; ++o) p.push_back(Byte(o));
        return p;
    }
};

// The static is built on the first call and shared by the tests that follow in the process, so the
// large file is made once and they must leave it unchanged.
const Sparse& RowsAtTheEnd() {
    static const Sparse s = [] {
        std::string rows = Rows();
        FileOffset at = kLength - static_cast<FileOffset>(rows.size());
        return Sparse{scratch::SparseFile("sparse-end.bin", kLength, at, rows), at, rows};
    }();
    return s;
}

const Sparse& RowsInTheMiddle() {
    static const Sparse s = [] {
        std::string rows = Rows();
        // Row 1500 starts exactly at 4 GiB: 1500 rows of 11 bytes, 16500 in all, lie below the
        // boundary and as many above it.
        FileOffset at = kMiddle - 1500 * kRowBytes;
        return Sparse{scratch::SparseFile("sparse-middle.bin", kLength, at, rows), at, rows};
    }();
    return s;
}

// Every line of the window holds the bytes its offsets say, laid out from
// `origin`, a line start.
void ExpectFixedLines(const Window& w, const Sparse& file, FileOffset origin, int lineBytes) {
    const int current = w.lines.current;
    // Stops before `last`, which is the terminator and has no text to compare.
    for (int k = w.lines.first; k < w.lines.last; ++k) {
        const FileOffset offset = origin + static_cast<FileOffset>(k - current) * lineBytes;
        ASSERT_EQ(w.Line(k).offset, offset) << "slot " << k;
        const expect::Places places = file.Places(offset, offset + lineBytes);
        // Format 1 is Hex Dump, with four bytes to a group, so 16 bytes make 4 groups and 64 make
        // 16. Other formats are compared as Raw Text.
        const std::string want =
            w.setup.format == 1
                ? expect::HexLine(offset, places, lineBytes / 4, 0, expect::LabelDigits(kLength))
                : expect::RawLine(places);
        ASSERT_EQ(w.Text(k), want) << "slot " << k;
    }
}

// Needs a window that lies wholly within the rows: a line among the zeros around them fails the
// first check or has no row to compare with.
void ExpectRows(const Window& w, const Sparse& file) {
    for (int k = w.lines.first; k < w.lines.last; ++k) {
        const FileOffset offset = w.Line(k).offset;
        ASSERT_EQ((offset - file.at) % kRowBytes, 0) << "slot " << k << " starts inside a row";
        ASSERT_EQ(w.End(k), offset + kRowBytes) << "slot " << k;
        const size_t row = static_cast<size_t>(offset - file.at);
        // The text leaves out CR and LF, though the line's end offset, checked above, counts them.
        ASSERT_EQ(w.Text(k), file.rows.substr(row, kRowBytes - 2)) << "slot " << k;
    }
}

WindowSetup Layout(int format, int width) {
    WindowSetup s;
    s.format = format;
    s.width = width;
    return s;
}

TEST(SparseWindow, HexDumpAtTheEnd) {
    Window w(RowsAtTheEnd().path, Layout(1, 80));
    ASSERT_EQ(w.file.length, kLength);
    ASSERT_EQ(w.Fill(kLength), 0u);
    ASSERT_EQ(w.Fault(), "");
    // Laid out from the end, the lines fill the table from its last slot upward, so the terminator
    // sits in that slot.
    EXPECT_EQ(w.lines.last, kLineEntries - 1);
    EXPECT_EQ(w.Line(w.lines.last).offset, kLength);
    EXPECT_EQ(w.Text(w.lines.current).substr(0, 11), "1FFFFFFF0  ");
    ExpectFixedLines(w, RowsAtTheEnd(), kLength - 16, 16);
}

TEST(SparseWindow, HexDumpInTheMiddle) {
    Window w(RowsInTheMiddle().path, Layout(1, 80));
    const FileOffset target = kMiddle + 9;
    ASSERT_EQ(w.Fill(target), 0u);
    ASSERT_EQ(w.Fault(), "");
    EXPECT_EQ(w.Line(w.lines.current).offset, target);
    EXPECT_EQ(w.Text(w.lines.current).substr(0, 11), "100000009  ");
    // One line up is 0x100000009 - 0x10 = 0xFFFFFFF9, eight digits; the label keeps a leading zero
    // so that the columns stay aligned. The lines start from the target, not from a multiple of
    // 16.
    EXPECT_EQ(w.Text(w.lines.current - 1).substr(0, 11), "0FFFFFFF9  ");
    ExpectFixedLines(w, RowsInTheMiddle(), target, 16);
}

// Sixteen groups after a label of nine digits take 220 columns.
TEST(SparseWindow, HexDumpWideInTheMiddle) {
    Window w(RowsInTheMiddle().path, Layout(1, 220));
    const FileOffset target = kMiddle - 3;
    ASSERT_EQ(w.Fill(target), 0u);
    ASSERT_EQ(w.Fault(), "");
    EXPECT_EQ(w.Text(w.lines.current).substr(0, 11), "0FFFFFFFD  ");
    // 64 bytes on from 0xFFFFFFFD is 0x10000003D, so the 4 GiB boundary falls inside the current
    // line.
    EXPECT_EQ(w.Text(w.lines.current + 1).substr(0, 11), "10000003D  ");
    ExpectFixedLines(w, RowsInTheMiddle(), target, 64);
}

TEST(SparseWindow, RawTextAtTheEnd) {
    Window w(RowsAtTheEnd().path, Layout(2, 24));
    ASSERT_EQ(w.Fill(kLength), 0u);
    ASSERT_EQ(w.Fault(), "");
    EXPECT_EQ(w.Line(w.lines.last).offset, kLength);
    ExpectFixedLines(w, RowsAtTheEnd(), kLength - 24, 24);
}

TEST(SparseWindow, RawTextInTheMiddle) {
    Window w(RowsInTheMiddle().path, Layout(2, 24));
    // Not on a row's start: Raw Text ignores line ends and lays out its 24 bytes a line from the
    // target itself.
    const FileOffset target = kMiddle + 5;
    ASSERT_EQ(w.Fill(target), 0u);
    ASSERT_EQ(w.Fault(), "");
    EXPECT_EQ(w.Line(w.lines.current).offset, target);
    ExpectFixedLines(w, RowsInTheMiddle(), target, 24);
}

TEST(SparseWindow, TextAtTheEnd) {
    const Sparse& file = RowsAtTheEnd();
    Window w(file.path, Layout(0, 80));
    ASSERT_EQ(w.Fill(kLength), 0u);
    ASSERT_EQ(w.Fault(), "");
    EXPECT_EQ(w.Line(w.lines.last).offset, kLength);
    EXPECT_EQ(w.Line(w.lines.current).offset, kLength - kRowBytes);
    EXPECT_EQ(w.Text(w.lines.current), "row 02999");
    ExpectRows(w, file);
}

TEST(SparseWindow, TextInTheMiddle) {
    const Sparse& file = RowsInTheMiddle();
    Window w(file.path, Layout(0, 80));
    // Four bytes into row 1500; Text must go back to the start of that line, which is kMiddle.
    ASSERT_EQ(w.Fill(kMiddle + 4), 0u);
    ASSERT_EQ(w.Fault(), "");
    EXPECT_EQ(w.Line(w.lines.current).offset, kMiddle);
    EXPECT_EQ(w.Text(w.lines.current), "row 01500");
    ExpectRows(w, file);
}

TEST(SparseWindow, ScrollingAboveTheTableKeepsTheOffsets) {
    const Sparse& file = RowsInTheMiddle();
    Window w(file.path, Layout(1, 80));
    ASSERT_EQ(w.Fill(kMiddle), 0u);
    // Taken before the next Fill, which replaces the table. 16 is the bytes of one Hex Dump line
    // at this width.
    const FileOffset top = w.Line(w.lines.first).offset - 16;
    // The slot just above the table holds no line, so the window has to be rebuilt around an
    // offset it works out itself.
    ASSERT_EQ(w.Fill(-1, w.lines.first - 1), 0u);
    ASSERT_EQ(w.Fault(), "");
    EXPECT_EQ(w.Line(w.lines.current).offset, top);
    ExpectFixedLines(w, file, top, 16);
}

}  // namespace
