// The columns a range of bytes takes on a display line: a table over the
// three layouts (tabs, wrap seams, truncated lines, UTF-8 wide and invalid
// bytes, UTF-16, Hex Dump labels past 16 MiB, lines laid out backward from
// before the file's start), the columns of a line's bytes one by one
// tiling what it shows, and the same read from a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/format_run.h"
#include "support/scratch.h"
#include "viewer/engine/engine.h"
#include "viewer/engine/match_columns.h"
#include "viewer/engine/unicode.h"

namespace {

using Runs = std::vector<std::pair<int, int>>;

const std::uint32_t U8 = DF_CODE_UTF8, LE = DF_CODE_UTF16LE, BE = DF_CODE_UTF16BE;
const std::uint32_t W = DF_WRAP, E = DF_EXPAND_TABS;
// The first offset that needs seven hex digits: the last one before it is 0xFFFFFF. The Hex Dump
// cases on either side of it show the label growing by a digit, which moves the columns after it
// one to the right.
constexpr FileOffset MiB16 = FileOffset{16} << 20;

// A layout's lines over bytes held in memory, as the line window holds them.
struct Laid {
    std::vector<fmt_run::Line> lines;
    // Runs parallel to lines and entries, so one index serves all three. The columns of a line
    // depend on it, because the bytes that belong to a line end here and not where its shown text
    // ends.
    std::vector<FileOffset> next;  // where the line after each begins
    std::vector<LineEntry> entries;
};

// The tables fill this by position, so the order of the members is part of every case: a new
// member belongs at the end, with a default, or the values after it shift into the wrong fields.
struct LaidFile {
    Formatter formatter;
    std::string bytes;
    std::uint32_t flags;
    int width;
    FileOffset offset = 0;       // file offset of bytes[0]
    FileOffset fileLength = -1;  // -1: offset + the bytes
    int anchor = 0;              // backward: lines laid out up to this byte
    int direction = FMT_FORWARD;
    int tabLength = 8;

    // With the default of -1 the bytes are taken to run to the end of the file: 32 bytes at offset
    // 16 MiB give a length of 16 MiB + 32. A set length stands for a file that goes on past the
    // bytes held here.
    FileOffset length() const {
        return fileLength >= 0 ? fileLength : offset + static_cast<FileOffset>(bytes.size());
    }
    // Returned by value, so a caller that passes its address on must first keep it in a named
    // local, as ColumnsOn and ReadColumns do.
    Layout layout() const { return Layout{formatter, flags, width, tabLength}; }
};

// Runs the formatter once over the bytes and turns its lines into the entries and next offsets
// that the column mapping takes. The result owns the text of each line, and ShownLine only points
// into it, so a Laid must outlive any ShownLine made from it.
Laid LayOut(const LaidFile& s) {
    fmt_run::Call call;
    call.bytes = s.bytes;
    call.flags = s.flags;
    call.width = s.width;
    call.tabLength = s.tabLength;
    call.direction = s.direction;
    // A forward layout starts at the first byte whatever anchor the case holds. A backward one
    // lays out the lines that end at the anchor.
    call.anchor = s.direction == FMT_FORWARD ? 0 : s.anchor;
    // The anchor counts from bytes[0], the call's offset from the start of the file, so the place
    // of the bytes in the file is added.
    call.offset = s.offset + call.anchor;
    call.fileLength = s.length();
    const fmt_run::Result r = fmt_run::Run(s.formatter, call);
    Laid laid;
    laid.lines = r.lines;
    for (size_t i = 0; i < r.lines.size(); ++i) {
        const fmt_run::Line& l = r.lines[i];
        laid.entries.push_back(
            LineEntry{l.offset, 0, static_cast<std::int32_t>(l.text.size()), l.flags});
        // A line ends where the next one begins. The last has no successor: going forward it ends
        // at the terminator the run reports, going backward at the anchor, so a backward row with
        // anchor 5 in a file from offset 0 gets 5.
        laid.next.push_back(i + 1 < r.lines.size() ? r.lines[i + 1].offset
                            : s.direction == FMT_FORWARD ? r.terminator
                                                         : call.offset);
    }
    return laid;
}

// Maps the half-open range of file offsets from start to end to half-open column runs on one
// laid-out line. The line index is not checked here, so the caller must know that the line exists.
Runs ColumnsOn(const LaidFile& s, const Laid& laid, int line, FileOffset start, FileOffset end) {
    const LineEntry& entry = laid.entries[static_cast<size_t>(line)];
    const std::string& text = laid.lines[static_cast<size_t>(line)].text;
    // Borrows the entry and the text from laid, with no copy of the characters. They stay valid
    // because laid lives in the caller through the whole call.
    const ShownLine shown{&entry, laid.next[static_cast<size_t>(line)],
                          reinterpret_cast<const unsigned char*>(text.data())};
    const Layout layout = s.layout();
    // Only the bytes the mapping asks for, from the line's start.
    const FileOffset from = entry.offset - s.offset;
    // The mapping counts columns from the line's first byte, so the bytes start there and not at
    // the range's start. The entry's offset must not lie before s.offset: the difference would
    // become a huge position and substr would throw. A wanted count past the end of the string is
    // cut to what is there.
    const std::string bytes = s.bytes.substr(
        static_cast<size_t>(from), static_cast<size_t>(MatchBytesWanted(&layout, shown, end)));
    ColumnRuns runs{};
    MatchColumns(&layout, s.length(), shown, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<std::int32_t>(bytes.size()), start, end, &runs);
    Runs out;
    for (int k = 0; k < runs.count; ++k) out.push_back({runs.runs[k].begin, runs.runs[k].end});
    return out;
}

// One row of the table. The range is in file offsets, not counted from the line's start, so the
// same range can be asked of two neighbouring lines: bytes 2 to 6 of "abcdefghij" wrapped at 4
// give columns 2 to 4 on the first row and 0 to 2 on the second.
struct ColumnCase {
    const char* name;
    LaidFile setup;
    int line;
    FileOffset start, end;
    // Runs in the order the mapping gives them. Hex Dump has one for each digit group touched and
    // then one for the characters: bytes 2 to 6 give 12 to 16, 17 to 21 and 47 to 51. An empty
    // list means that the range takes no column on this line.
    Runs want;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of the object's bytes, so it has to stay in the same namespace as ColumnCase.
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

// Two full rows of sixteen bytes. The letters start again at 'A' after 26, which does no harm,
// since the expected columns follow from a byte's place in its row and not from its value.
std::string Hex32() {
    std::string s;
    for (int i = 0; i < 32; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

// Hex Dump at width 80 with six label digits: four groups, digits from
// column 8 (place i at 8 + 2i + i / 4), characters from column 45.
const std::vector<ColumnCase> kCases = {
    // Text, one byte a character.
    {"plain text", {FormatText, "hello world\r\n", 0, 80}, 0, 6, 11, {{6, 11}}},
    {"after an expanded tab", {FormatText, "\tabc def\r\n", E, 80}, 0, 5, 8, {{12, 15}}},
    {"an expanded tab itself", {FormatText, "ab\tcd", E, 80}, 0, 2, 3, {{2, 8}}},
    {"after a tab of four", {FormatText, "a\tb", E, 80, 0, -1, 0, FMT_FORWARD, 4}, 0, 2, 3, {{4, 5}}},
    {"a tab not expanded is one column", {FormatText, "\tabc", 0, 80}, 0, 1, 4, {{1, 4}}},
    {"a line end takes no column", {FormatText, "abc\r\ndef", 0, 80}, 0, 3, 5, {}},
    {"a range over a line end", {FormatText, "abc\r\ndef", 0, 80}, 0, 2, 6, {{2, 3}}},
    {"the same range on the next line", {FormatText, "abc\r\ndef", 0, 80}, 1, 2, 6, {{0, 1}}},
    {"wrap seam: the first row", {FormatText, "abcdefghij", W, 4}, 0, 2, 6, {{2, 4}}},
    {"wrap seam: the second row", {FormatText, "abcdefghij", W, 4}, 1, 2, 6, {{0, 2}}},
    {"starting before the row", {FormatText, "abcdefghij", W, 4}, 1, 0, 5, {{0, 1}}},
    {"ending after the row", {FormatText, "abcdefghij", W, 4}, 1, 7, 100, {{3, 4}}},
    {"tabs after a full wrapped row take none", {FormatText, "abcd\t\tx", W | E, 4}, 0, 4, 6, {}},
    {"truncated: cut at the width", {FormatText, "abcdefgh\r\nxy", 0, 4}, 0, 3, 6, {{3, 4}}},
    {"truncated: past the width nothing", {FormatText, "abcdefgh\r\nxy", 0, 4}, 0, 5, 7, {}},
    {"the final Ctrl+Z is passed over", {FormatText, "ab\r\n\x1A", 0, 80}, 0, 4, 5, {}},
    {"a Ctrl+Z elsewhere is a character", {FormatText, "a\x1A" "b", 0, 80}, 0, 1, 2, {{1, 2}}},
    // UTF-8.
    {"after a wide character", {FormatText, "\xE4\xB8\xAD" "ab", U8, 80}, 0, 3, 4, {{2, 3}}},
    {"a wide character", {FormatText, "\xE4\xB8\xAD" "ab", U8, 80}, 0, 0, 3, {{0, 2}}},
    {"a byte inside a wide character", {FormatText, "\xE4\xB8\xAD" "ab", U8, 80}, 0, 1, 2, {{0, 2}}},
    {"ending inside a wide character", {FormatText, "a\xE4\xB8\xAD" "b", U8, 80}, 0, 0, 2, {{0, 3}}},
    {"a combining mark takes none", {FormatText, "e\xCC\x81x", U8, 80}, 0, 1, 3, {}},
    {"a base with its mark", {FormatText, "e\xCC\x81x", U8, 80}, 0, 0, 3, {{0, 1}}},
    {"after a mark", {FormatText, "e\xCC\x81x", U8, 80}, 0, 3, 4, {{1, 2}}},
    {"after an invalid subpart", {FormatText, "a\xE2\x82" "Ab", U8, 80}, 0, 3, 4, {{2, 3}}},
    {"inside an invalid subpart", {FormatText, "a\xE2\x82" "Ab", U8, 80}, 0, 2, 3, {{1, 2}}},
    {"a lone continuation byte", {FormatText, "\x80x", U8, 80}, 0, 1, 2, {{1, 2}}},
    {"a tab after a wide character", {FormatText, "\xE4\xB8\xAD\tx", U8 | E, 80}, 0, 3, 4, {{2, 8}}},
    {"after that tab", {FormatText, "\xE4\xB8\xAD\tx", U8 | E, 80}, 0, 4, 5, {{8, 9}}},
    {"an emoji is wide", {FormatText, "\xF0\x9F\x98\x80z", U8, 80}, 0, 4, 5, {{2, 3}}},
    {"a wide character wrapped whole: not on the row before",
     {FormatText, "ab\xE4\xB8\xAD" "c", U8 | W, 3}, 0, 2, 5, {}},
    {"a wide character wrapped whole: on its row",
     {FormatText, "ab\xE4\xB8\xAD" "c", U8 | W, 3}, 1, 2, 5, {{0, 2}}},
    {"a wide character past the width of a cut line",
     {FormatText, "\xE4\xB8\xAD\xE4\xB8\xAD" "x\r\n", U8, 3}, 0, 3, 6, {}},
    // UTF-16.
    {"UTF-16 LE after a wide character", {FormatText, std::string("a\0\x2D\x4E" "b\0", 6), LE, 80},
     0, 4, 6, {{3, 4}}},
    {"UTF-16 LE the wide character", {FormatText, std::string("a\0\x2D\x4E" "b\0", 6), LE, 80},
     0, 2, 4, {{1, 3}}},
    {"UTF-16 LE an odd byte of a unit", {FormatText, std::string("a\0\x2D\x4E" "b\0", 6), LE, 80},
     0, 3, 4, {{1, 3}}},
    {"UTF-16 BE after a wide character", {FormatText, std::string("\0a\x4E\x2D\0b", 6), BE, 80},
     0, 4, 6, {{3, 4}}},
    {"UTF-16 LE a low surrogate", {FormatText, std::string("\x3D\xD8\x00\xDE" "x\0", 6), LE, 80},
     0, 2, 4, {{0, 2}}},
    {"UTF-16 LE after a pair", {FormatText, std::string("\x3D\xD8\x00\xDE" "x\0", 6), LE, 80},
     0, 4, 6, {{2, 3}}},
    {"UTF-16 LE tab stops", {FormatText, std::string("\t\0x\0", 4), LE | E, 80}, 0, 2, 4, {{8, 9}}},
    // Hex Dump.
    {"hex: one byte", {FormatHex, Hex32(), 0, 80}, 0, 5, 6, {{19, 21}, {50, 51}}},
    {"hex: across two groups", {FormatHex, Hex32(), 0, 80}, 0, 2, 6,
     {{12, 16}, {17, 21}, {47, 51}}},
    {"hex: a whole row", {FormatHex, Hex32(), 0, 80}, 0, 0, 16,
     {{8, 16}, {17, 25}, {26, 34}, {35, 43}, {45, 61}}},
    {"hex: starting on the row before", {FormatHex, Hex32(), 0, 80}, 1, 14, 18, {{8, 12}, {45, 47}}},
    {"hex: sixteen groups", {FormatHex, Hex32() + Hex32(), 0, 227}, 0, 20, 21, {{53, 55}, {173, 174}}},
    {"hex: seven label digits past 16 MiB", {FormatHex, Hex32(), 0, 80, MiB16, MiB16 + 32}, 0,
     MiB16 + 1, MiB16 + 2, {{11, 13}, {47, 48}}},
    {"hex: six digits up to 16 MiB", {FormatHex, Hex32(), 0, 80, MiB16 - 32, MiB16}, 0,
     MiB16 - 31, MiB16 - 30, {{10, 12}, {46, 47}}},
    {"hex: a short last row", {FormatHex, Hex32().substr(0, 20), 0, 80}, 1, 18, 30,
     {{12, 16}, {47, 49}}},
    {"hex: a row laid out from before the file", {FormatHex, "0123456789", 0, 80, 0, -1, 5,
     FMT_BACKWARD}, 0, 0, 1, {{32, 34}, {56, 57}}},
    // Raw Text.
    {"raw: fixed lengths", {FormatRaw, std::string(25, 'r'), 0, 10}, 1, 12, 15, {{2, 5}}},
    {"raw: line ends are bytes like others", {FormatRaw, "ab\r\ncd", 0, 10}, 0, 2, 4, {{2, 4}}},
    {"raw: over the whole row", {FormatRaw, std::string(25, 'r'), 0, 10}, 1, 5, 30, {{0, 10}}},
    {"raw: a row laid out from before the file", {FormatRaw, "abcdef", 0, 10, 0, -1, 4,
     FMT_BACKWARD}, 0, 1, 2, {{7, 8}}},
};

// Needs no state of its own, as each case carries its whole setup. To work out a new case, count
// columns from the line's start: in "\tabc def" the expanded tab fills 0 to 8, so 'a' is at 8 and
// bytes 5 to 8, "def", take 12 to 15.
class MatchColumnsTable : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(MatchColumnsTable, TakesTheColumnsOfItsBytes) {
    const ColumnCase& c = GetParam();
    const Laid laid = LayOut(c.setup);
    // Has to stop the test, not just record a failure, because ColumnsOn indexes the line's
    // vectors unchecked.
    ASSERT_LT(static_cast<size_t>(c.line), laid.lines.size());
    EXPECT_EQ(ColumnsOn(c.setup, laid, c.line, c.start, c.end), c.want);
}

// With no name generator the tests are numbered by their place in kCases, so a case inserted in
// the middle renumbers those after it. The readable name comes from PrintTo.
INSTANTIATE_TEST_SUITE_P(Layouts, MatchColumnsTable, ::testing::ValuesIn(kCases));

// Each byte of a Text line on its own: the columns of its character, so
// that the characters' runs, taken once each, lie side by side from column
// 0 to the last the line shows, and no byte gives columns past it.
TEST(MatchColumns, TheBytesOfATextLineTileTheColumnsItShows) {
    // The UTF-16 string is given its length of 14 bytes, seven units, because it holds zero bytes
    // at which a plain literal would end. At width 7 the fourth wide character would need columns
    // 6 to 8 and so cannot be shown whole.
    const std::vector<LaidFile> setups = {
        {FormatText, "ab\tc\td\r\n\tx", E, 80},
        {FormatText, "ab\tc\td\r\n\tx", 0, 80},
        {FormatText, "a\xE4\xB8\xAD\tb\xCC\x81\xE2\x82Z\xF0\x9F\x98\x80\x80q\r\nend", U8 | E, 80},
        {FormatText, "a\xE4\xB8\xAD\tb\xCC\x81\xE2\x82Z\xF0\x9F\x98\x80\x80q\r\nend", U8 | E | W, 5},
        {FormatText, "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD tail of a line\r\nz", U8, 7},
        {FormatText, std::string("a\0\t\0\x2D\x4E\x3D\xD8\x00\xDE" "b\0\n\0", 14), LE | E | W, 4},
        {FormatText, "0123456789abcdefghij\r\n", W, 6},
        {FormatText, "0123456789abcdefghij\r\nshort", 0, 6},
    };
    for (const LaidFile& s : setups) {
        const Laid laid = LayOut(s);
        for (size_t line = 0; line < laid.lines.size(); ++line) {
            SCOPED_TRACE(::testing::Message() << "flags " << s.flags << " width " << s.width
                                              << " line " << line);
            std::vector<std::pair<int, int>> seen;
            // Goes up to the next line's start, not just to the end of the shown text, so that
            // line ends and the bytes cut off at the width are asked for too. Those must give no
            // run.
            for (FileOffset b = laid.entries[line].offset; b < laid.next[line]; ++b) {
                const Runs runs = ColumnsOn(s, laid, static_cast<int>(line), b, b + 1);
                // In a Text line one byte belongs to one character, so it gives a single run or
                // none. Only Hex Dump shows a byte in two places.
                ASSERT_LE(runs.size(), 1u);
                if (!runs.empty()) seen.push_back(runs[0]);
            }
            // Every byte of a multibyte character gives that character's whole run, so a
            // three-byte wide character is seen three times. Sorting puts equal runs side by side,
            // which std::unique needs to reduce them to one.
            std::sort(seen.begin(), seen.end());
            seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
            // The column where the next run has to begin. For "ab\tc\td" with tabs expanded the
            // runs are 0-1, 1-2, 2-8, 8-9, 9-16 and 16-17, and it ends at 17.
            int column = 0;
            for (const auto& run : seen) {
                EXPECT_EQ(run.first, column) << "a gap or an overlap";
                // Moves on from the run's own end even after a mismatch, so one gap is reported
                // once and not again for each later run.
                column = run.second;
            }
            const std::string& text = laid.lines[line].text;
            const std::vector<unsigned char> bytes(text.begin(), text.end());
            const int length = static_cast<int>(bytes.size());
            // In the Unicode codes the bytes of the line's text are not its columns, since a wide
            // character takes two and a combining mark none, so they are counted. In the other
            // codes each byte of the text is one column.
            const int shown =
                (s.flags & DF_CODE_UNICODE) ? TextColumns(bytes.data(), length) : length;
            EXPECT_EQ(column, shown) << "the line's last column";
        }
    }
}

// The range's bytes as the paint reads them, from a file.
struct FileRun {
    Runs runs;
    StatusWord status;
};

// Lays the line out from the bytes in s but has the range's bytes read from the file at path, so
// the two must hold the same content for the columns to mean anything.
FileRun ReadColumns(const std::string& path, const LaidFile& s, int line, FileOffset start,
                    FileOffset end) {
    const Laid laid = LayOut(s);
    ViewedFile file{};
    file.length = s.length();
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    const Layout layout = s.layout();
    const size_t k = static_cast<size_t>(line);
    const ShownLine shown{&laid.entries[k], laid.next[k],
                          reinterpret_cast<const unsigned char*>(laid.lines[k].text.data())};
    ColumnRuns runs{};
    FileRun r;
    // The status is kept beside the runs, since an empty list alone cannot tell a failed read from
    // a range that shows nothing.
    r.status = ReadMatchColumns(&file, &layout, shown, start, end, &runs);
    for (int i = 0; i < runs.count; ++i) r.runs.push_back({runs.runs[i].begin, runs.runs[i].end});
    return r;
}

TEST(MatchColumns, ReadFromTheFileFromTheLinesStart) {
    const std::string bytes = "first\r\n\xE4\xB8\xAD\tneedle\r\n";
    const std::string path = scratch::WriteFile("match-columns.txt", bytes);
    const LaidFile s{FormatText, bytes, U8 | E, 80};
    const FileRun r = ReadColumns(path, s, 1, 11, 17);  // "needle", after the wide one and a tab
    EXPECT_EQ(r.status & ST_ERROR, 0u);
    EXPECT_EQ(r.runs, (Runs{{8, 14}}));
}

TEST(MatchColumns, AMatchFarPastWhatALongLineShowsTakesNoColumn) {
    // 200,000 bytes of one line, cut at the width: the match lies in the
    // part not shown, beyond any block read from the line's start.
    std::string bytes(200000, 'x');
    bytes += "needle\r\nnext\r\n";
    const std::string path = scratch::WriteFile("match-columns-long.txt", bytes);
    // Enough of the line to fill the width. Laying out these 1002 bytes gives the same 80
    // characters as the whole line would.
    const std::string head = bytes.substr(0, 1000) + "\r\n";
    // The line as the line window holds it: its first 80 characters, up to
    // the next line.
    LaidFile s{FormatText, head, 0, 80};
    s.fileLength = static_cast<FileOffset>(bytes.size());
    Laid laid = LayOut(s);
    // The layout of the short head puts the next line at 1002. In the file it begins after 200,000
    // bytes, the six of the word and the two of the line end.
    laid.next[0] = 200008;
    ViewedFile file{};
    file.length = static_cast<FileOffset>(bytes.size());
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    const Layout layout = s.layout();
    const ShownLine line{&laid.entries[0], laid.next[0],
                         reinterpret_cast<const unsigned char*>(laid.lines[0].text.data())};
    ColumnRuns runs{};
    EXPECT_EQ(ReadMatchColumns(&file, &layout, line, 200000, 200006, &runs) & ST_ERROR, 0u);
    EXPECT_EQ(runs.count, 0);
    // A range that starts in the shown part and ends far past it is clipped at the width, so it
    // gives 75 to 80.
    EXPECT_EQ(ReadMatchColumns(&file, &layout, line, 75, 200006, &runs) & ST_ERROR, 0u);
    ASSERT_EQ(runs.count, 1);
    EXPECT_EQ(runs.runs[0].begin, 75);
    EXPECT_EQ(runs.runs[0].end, 80);
}

TEST(MatchColumns, AFileThatCannotBeReadGivesNoRuns) {
    // The line is laid out from memory, so the layout succeeds and only the read of the file can
    // fail. Bytes 0 to 2 are both shown, so a read that worked would give a run, and the empty
    // result comes from the failure.
    const LaidFile s{FormatText, "abc\r\n", 0, 80};
    const FileRun r = ReadColumns(scratch::Dir() + "/no-such-file.txt", s, 0, 0, 2);
    EXPECT_NE(r.status & ST_ERROR, 0u);
    EXPECT_TRUE(r.runs.empty());
}

}  // namespace
