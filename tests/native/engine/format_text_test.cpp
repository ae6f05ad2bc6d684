/*
 * Checks how text is broken into display lines: line ends, wrapping or truncation, tabs, Ctrl+Z,
 * and the limits on slots and text. Forward tests look at the terminator and status too, because
 * the next batch starts from that offset. Backward tests look at which lines survive when room is
 * short, since those nearest the anchor must be kept and must end exactly there. Each test sets up
 * a Call, directly or through a small helper, and runs FormatText by way of fmt_run::Run.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/format_run.h"
#include "viewer/engine/engine.h"

namespace {

using fmt_run::Call;
using fmt_run::Line;
using fmt_run::Result;

// The flags are compared for equality, so an unexpected extra flag fails a case just as a missing
// one does.
struct WantLine {
    FileOffset offset;
    std::string text;
    std::uint32_t flags;
};

// The lines produced are the wanted ones, in order.
void ExpectLines(const Result& r, const std::vector<WantLine>& want) {
    // Stops before the loop could index past the shorter list. The assertion returns from this
    // helper alone, so the calling test goes on with its other checks.
    ASSERT_EQ(r.lines.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(r.lines[i].offset, want[i].offset) << "line " << i;
        EXPECT_EQ(r.lines[i].text, want[i].text) << "line " << i;
        EXPECT_EQ(r.lines[i].flags, want[i].flags) << "line " << i;
    }
}

struct TextCase {
    const char* name;
    std::string bytes;
    std::uint32_t flags;
    int width;
    std::vector<WantLine> lines;
    // Counts the bytes consumed, line ends included, even where they are not shown: truncating 100
    // characters at 40 still moves on past the CR LF to 102.
    FileOffset terminator;
    // Sums up the batch: a truncated line brings ST_TRUNCATED, and data that runs out before a
    // line end brings ST_PARTIAL.
    StatusWord status;
};

const std::uint32_t W = DF_WRAP, E = DF_EXPAND_TABS;
const std::string C100 = std::string(100, 'x');

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ForwardText : public ::testing::TestWithParam<TextCase> {};

// The anchor and offset keep their defaults, so the offsets in the table are plain indexes into
// the bytes.
TEST_P(ForwardText, BreaksTheBytesIntoLines) {
    const TextCase& c = GetParam();
    Call call;
    call.bytes = c.bytes;
    call.flags = c.flags;
    call.width = c.width;
    Result r = fmt_run::Run(FormatText, call);
    ExpectLines(r, c.lines);
    EXPECT_EQ(r.terminator, c.terminator);
    EXPECT_EQ(r.status, c.status);
}

// The tab stands at column 38 and the next stop is 40, so it becomes two spaces that fill the
// line; b, at byte 39, starts the next one.
const std::string Tab40 = std::string(38, 'a') + "\tb";
// Here the line is already full when the tab comes. The tab is used up without adding spaces, and
// b starts the next line at byte 41.
const std::string Tab40b = std::string(40, 'a') + "\tb\r\n";

// CR LF and LF CR make one line end, while two equal bytes make two ends with an empty line
// between. A line end straight after a full wrapped line belongs to that line and adds no empty
// one. At the end of the block a full line counts as finished with wrapping on, but as incomplete
// with it off, because more of the same line may follow. Ctrl+Z as the last byte is consumed
// without being shown, so the terminator is 5 for five bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, ForwardText,
    ::testing::Values(
        TextCase{"crlf", "ab\r\ncd", 0, 80, {{0, "ab", 0}, {4, "cd", LF_INCOMPLETE}}, 6, ST_PARTIAL},
        TextCase{"lfcr_is_one_end", "ab\n\rcd", 0, 80, {{0, "ab", 0}, {4, "cd", LF_INCOMPLETE}}, 6,
                 ST_PARTIAL},
        TextCase{"two_lf_empty_line", "ab\n\ncd", 0, 80,
                 {{0, "ab", 0}, {3, "", 0}, {4, "cd", LF_INCOMPLETE}}, 6, ST_PARTIAL},
        TextCase{"crcr_two_ends", "a\r\rb\r\n", 0, 80, {{0, "a", 0}, {2, "", 0}, {3, "b", 0}}, 6, 0},
        TextCase{"ctrlz_at_block_end", std::string("ab\r\n\x1A", 5), 0, 80, {{0, "ab", 0}}, 5, 0},
        TextCase{"ctrlz_elsewhere", std::string("a\x1A" "b\r\n", 5), 0, 80,
                 {{0, "a\xB7" "b", 0}}, 5, 0},
        TextCase{"wrap_100_at_40", C100 + "\r\n", W, 40,
                 {{0, std::string(40, 'x'), 0}, {40, std::string(40, 'x'), 0},
                  {80, std::string(20, 'x'), 0}},
                 102, 0},
        TextCase{"truncate_100_at_40", C100 + "\r\nz\r\n", 0, 40,
                 {{0, std::string(40, 'x'), LF_TRUNCATED}, {102, "z", 0}}, 105, ST_TRUNCATED},
        TextCase{"exact_width_wrap_keeps_line_end", std::string(40, 'q') + "\r\nz\r\n", W, 40,
                 {{0, std::string(40, 'q'), 0}, {42, "z", 0}}, 45, 0},
        TextCase{"tab_expands", "a\tb\r\n", E, 80, {{0, "a       b", 0}}, 5, 0},
        TextCase{"tab_at_38_width_40", Tab40 + "\r\n", E | W, 40,
                 {{0, std::string(38, 'a') + "  ", 0}, {39, "b", 0}}, 42, 0},
        TextCase{"tab_at_40_adds_nothing", Tab40b, E | W, 40,
                 {{0, std::string(40, 'a'), 0}, {41, "b", 0}}, 44, 0},
        TextCase{"tab_unexpanded_is_symbol", "a\tb\n", 0, 80, {{0, "a\xA4" "b", 0}}, 4, 0},
        TextCase{"no_line_end_long_no_wrap", C100, 0, 40,
                 {{0, std::string(40, 'x'), LF_TRUNCATED | LF_INCOMPLETE}}, 100,
                 ST_TRUNCATED | ST_PARTIAL},
        TextCase{"exact_width_no_wrap_at_block_end", std::string(40, 'x'), 0, 40,
                 {{0, std::string(40, 'x'), LF_INCOMPLETE}}, 40, ST_PARTIAL},
        TextCase{"exact_width_wrap_at_block_end", std::string(40, 'x'), W, 40,
                 {{0, std::string(40, 'x'), 0}}, 40, 0},
        TextCase{"width_zero_is_one", "abc\n", W, 0, {{0, "a", 0}, {1, "b", 0}, {2, "c", 0}}, 4, 0},
        TextCase{"empty_block", "", 0, 80, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForwardText, StartsAtTheAnchorWithItsOffset) {
    Call call;
    call.bytes = "zzzab\ncd";
    // Index 3 is file offset 1003, so the second line, at index 6, has offset 1006, and the bytes
    // before the anchor do not appear.
    call.anchor = 3;
    call.offset = 1003;
    Result r = fmt_run::Run(FormatText, call);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].offset, 1003);
    EXPECT_EQ(r.lines[0].text, "ab");
    EXPECT_EQ(r.lines[1].offset, 1006);
    EXPECT_EQ(r.terminator, 1008);
}

TEST(ForwardText, NeverFillsTheLastSlotWithALine) {
    Call call;
    call.bytes = "1\n2\n3\n4\n5\n";
    // Three slots for lines and one for the terminator: three lines of two bytes each put the next
    // batch at offset 6.
    call.capacity = 4;
    Result r = fmt_run::Run(FormatText, call);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.index, 3);
    EXPECT_EQ(r.terminator, 6) << "the next batch starts at line 4";
}

TEST(ForwardText, TextLimitCutsALineAndTheNextBatchContinuesIt) {
    Call call;
    call.bytes = "abcdefghij\nk\n";
    call.textCapacity = 4;
    Result r = fmt_run::Run(FormatText, call);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].text, "abcd");
    EXPECT_EQ(r.lines[0].flags, LF_INCOMPLETE);
    // The flag on the line says that it was cut, but the status stays clear because the text room
    // ran out and not the data.
    EXPECT_EQ(r.status & ST_PARTIAL, 0u);
    EXPECT_EQ(r.terminator, 4);
    EXPECT_EQ(r.used, 4);

    // Resumes where the terminator pointed. Anchor and offset move together, since one is a place
    // in the block and the other the matching place in the file.
    call.anchor = 4;
    call.offset = 4;
    call.textCapacity = 32760;
    Result next = fmt_run::Run(FormatText, call);
    ASSERT_GE(next.lines.size(), 1u);
    EXPECT_EQ(next.lines[0].text, "efghij");
    EXPECT_EQ(next.lines[0].offset, 4);
}

TEST(ForwardText, NoRoomLeftWritesOnlyTheTerminator) {
    Call call;
    call.bytes = "abc\n";
    call.textCapacity = 10;
    // Text that is already full leaves no room for a character, so the terminator repeats the
    // starting offset and nothing is lost for the next call.
    call.textUsed = 10;
    call.offset = 77;
    Result r = fmt_run::Run(FormatText, call);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.terminator, 77);
    EXPECT_EQ(r.index, 0);
}

TEST(ForwardText, TabLengthOfTheRequestIsUsed) {
    Call call;
    call.bytes = "a\tb\n";
    call.flags = E;
    call.tabLength = 4;
    Result r = fmt_run::Run(FormatText, call);
    ASSERT_EQ(r.lines.size(), 1u);
    // The a fills column 0 and the next stop is column 4, so the tab becomes three spaces.
    EXPECT_EQ(r.lines[0].text, "a   b");
}

TEST(ForwardText, TranslatesThroughTheCharacterCode) {
    Call call;
    call.bytes = "\xC1\x81\xF5\n";
    // C1, 81 and F5 are A, a and 5 in EBCDIC, whereas the 0A after them is found as a line end
    // before translation.
    call.flags = DF_CODE_EBCDIC;
    Result r = fmt_run::Run(FormatText, call);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].text, "Aa5") << "line ends are tested on raw bytes";
}

// Backward

Result Backward(const std::string& bytes, std::uint32_t flags = 0, int width = 80,
                int capacity = 1000, int textCapacity = 32760) {
    Call call;
    call.bytes = bytes;
    call.anchor = -1;
    // The offset of the end equals the size, so the block starts at file offset 0 and its first
    // line has its beginning in view.
    call.offset = static_cast<FileOffset>(bytes.size());
    call.direction = FMT_BACKWARD;
    call.flags = flags;
    call.width = width;
    call.capacity = capacity;
    call.textCapacity = textCapacity;
    return fmt_run::Run(FormatText, call);
}

TEST(BackwardText, TwoLinesEndingInCrLf) {
    Result r = Backward("line1\r\nline2\r\n");
    ASSERT_EQ(r.lines.size(), 2u);
    // The index starts at 999, so the last line goes into slot 998 and the one before it into 997,
    // where the index stops.
    EXPECT_EQ(r.lines[0].slot, 997);
    EXPECT_EQ(r.lines[0].text, "line1");
    EXPECT_EQ(r.lines[0].offset, 0);
    EXPECT_EQ(r.lines[1].slot, 998);
    EXPECT_EQ(r.lines[1].text, "line2");
    EXPECT_EQ(r.lines[1].offset, 7);
    EXPECT_EQ(r.index, 997);
    EXPECT_EQ(r.status, 0u);
}

TEST(BackwardText, TrailingCtrlZIsSteppedOver) {
    Result plain = Backward("line1\r\nline2\r\n");
    // The file ends with this block, so the Ctrl+Z is its last byte, and offsets and text must
    // match those of the run without it.
    Result withZ = Backward("line1\r\nline2\r\n\x1A");
    ASSERT_EQ(withZ.lines.size(), plain.lines.size());
    for (size_t i = 0; i < plain.lines.size(); ++i) {
        EXPECT_EQ(withZ.lines[i].offset, plain.lines[i].offset);
        EXPECT_EQ(withZ.lines[i].text, plain.lines[i].text);
    }
}

// A Ctrl+Z is passed over only as the file's last byte: inside the file it
// is a character, also where a block happens to end with it.
TEST(CtrlZ, InsideTheFileItIsShown) {
    const std::string dot(1, static_cast<char>(0xB7));
    Call call;
    call.bytes = std::string("ab\n\x1A", 4);
    call.fileLength = 10;  // the file goes on after the block
    call.flags = W;
    // One column with wrapping gives each character a line of its own, so the Ctrl+Z at offset 3
    // shows up as a separate entry. The LF at offset 2 ends the line of b and has none.
    call.width = 1;
    call.direction = FMT_BACKWARD;
    call.anchor = -1;
    call.offset = 4;
    ExpectLines(fmt_run::Run(FormatText, call), {{0, "a", 0}, {1, "b", 0}, {3, dot, 0}});
    call.direction = FMT_FORWARD;
    call.anchor = 0;
    call.offset = 0;
    Result forward = fmt_run::Run(FormatText, call);
    ExpectLines(forward, {{0, "a", 0}, {1, "b", 0}, {3, dot, 0}});
    EXPECT_EQ(forward.terminator, 4);
    call.fileLength = 4;  // the last byte of the file: passed over both ways
    forward = fmt_run::Run(FormatText, call);
    ExpectLines(forward, {{0, "a", 0}, {1, "b", 0}});
    // The Ctrl+Z is passed over but still consumed; a terminator of 3 would hand it to the next
    // batch again.
    EXPECT_EQ(forward.terminator, 4);
    call.direction = FMT_BACKWARD;
    call.anchor = -1;
    call.offset = 4;
    ExpectLines(fmt_run::Run(FormatText, call), {{0, "a", 0}, {1, "b", 0}});
}

TEST(BackwardText, WrappedPhysicalLineKeepsReadingOrder) {
    Result r = Backward("head\n" + C100 + "\n", W, 40);
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[0].text, "head");
    // The long line begins after the five bytes of head and its LF, so its pieces start at 5, 45
    // and 85. It is laid out from its beginning, which leaves the short piece at the end.
    EXPECT_EQ(r.lines[1].offset, 5);
    EXPECT_EQ(r.lines[2].offset, 45);
    EXPECT_EQ(r.lines[3].offset, 85);
    EXPECT_EQ(r.lines[3].text, std::string(20, 'x'));
}

TEST(BackwardText, LastLineWithoutLineEndIsIncomplete) {
    Result r = Backward("ab\ncd");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1].text, "cd");
    EXPECT_EQ(r.lines[1].flags, LF_INCOMPLETE);
    EXPECT_EQ(r.status & ST_PARTIAL, 0u) << "backward sets only ST_TRUNCATED";
}

TEST(BackwardText, SlotZeroKeepsTheLinesNearestTheAnchor) {
    // Ten display lines compete for two slots; those at 80 and 90 stay and the eight earlier ones
    // are dropped.
    Result r = Backward(C100 + "\n", W, 10, 3);  // slots 0 and 1 for ten display lines
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.lines[0].offset, 80);
    EXPECT_EQ(r.lines[1].offset, 90);
}

// Going backward the lines nearest the anchor survive whole and end at the
// anchor: paging up must meet the lines already shown without skipping or
// repeating a byte.
struct BackwardCase {
    const char* name;
    std::string bytes;
    int anchor;          // -1: the end of the block
    FileOffset offset;   // file offset of the anchor
    std::uint32_t flags;
    int width;
    // Limits the characters of all lines together, not of a single line.
    int textCapacity;
    std::vector<WantLine> lines;
};

void PrintTo(const BackwardCase& c, std::ostream* os) { *os << c.name; }

class BackwardLimits : public ::testing::TestWithParam<BackwardCase> {};

TEST_P(BackwardLimits, KeepTheLinesNearestTheAnchor) {
    const BackwardCase& c = GetParam();
    Call call;
    call.bytes = c.bytes;
    call.anchor = c.anchor;
    call.offset = c.offset;
    call.direction = FMT_BACKWARD;
    call.flags = c.flags;
    call.width = c.width;
    call.textCapacity = c.textCapacity;
    Result r = fmt_run::Run(FormatText, call);
    ExpectLines(r, c.lines);
    // Holds the total to the room as well, in case text of lines that were left out is still
    // counted.
    EXPECT_LE(r.used, c.textCapacity);
}

// In the first case cccc takes 4 of 6 characters, and the 2 left are too few for bbbb. In the
// wrapped case 6 characters hold three lines of 2, so the lines at 4, 6 and 8 stay. In the last
// case the block starts at offset 1000000 and no line end is in sight: two lines of 10 are counted
// back from 1000025, and the 5 bytes before them are left out.
INSTANTIATE_TEST_SUITE_P(
    Table, BackwardLimits,
    ::testing::Values(
        // A line shown in part would hide its rest: it is left out whole.
        BackwardCase{"earlier_line_that_does_not_fit_is_left_out", "aaaa\nbbbb\ncccc\n", -1, 15,
                     0, 80, 6, {{10, "cccc", 0}}},
        // The only line cannot be left out: it shows as far as the room goes.
        BackwardCase{"a_lone_line_is_cut", "abcdefgh\n", -1, 9, 0, 80, 5,
                     {{0, "abcde", LF_INCOMPLETE}}},
        // A wrapped line longer than the room loses its first display lines.
        BackwardCase{"long_wrapped_line_keeps_its_end", "abcdefghij\n", -1, 11, W, 2, 6,
                     {{4, "ef", 0}, {6, "gh", 0}, {8, "ij", 0}}},
        // Lines end at the anchor even where the block goes on.
        BackwardCase{"lines_end_at_the_anchor", "abcdefghij\n", 5, 5, 0, 80, 32760,
                     {{0, "abcde", LF_INCOMPLETE}}},
        BackwardCase{"wrapped_lines_end_at_the_anchor", "abcdefghij\n", 5, 5, W, 3, 32760,
                     {{0, "abc", 0}, {3, "de", LF_INCOMPLETE}}},
        // A line that began before the block is laid out from where lines of
        // the full width end exactly at the anchor.
        BackwardCase{"line_begun_before_the_block", std::string(25, 'x'), -1, 1000025, W, 10,
                     32760,
                     {{1000005, std::string(10, 'x'), 0},
                      {1000015, std::string(10, 'x'), 0}}}),
    [](const ::testing::TestParamInfo<BackwardCase>& info) { return std::string(info.param.name); });

TEST(BackwardText, AnchorBeyondTheBlockProducesNothing) {
    Call call;
    call.bytes = "abc\n";
    call.anchor = 5000;
    call.direction = FMT_BACKWARD;
    Result r = fmt_run::Run(FormatText, call);
    EXPECT_TRUE(r.lines.empty());
    // The index stays at its start of 999, so the caller sees that no slot was filled.
    EXPECT_EQ(r.index, 999);
}

TEST(BackwardText, NothingAtAnchorZeroOrIndexZero) {
    Call call;
    call.bytes = "abc\n";
    call.anchor = 0;
    call.direction = FMT_BACKWARD;
    EXPECT_TRUE(fmt_run::Run(FormatText, call).lines.empty());
    call.anchor = -1;
    // There are bytes before the anchor this time but no slot below the index.
    call.index = 0;
    Result r = fmt_run::Run(FormatText, call);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.index, 0);
}

TEST(BackwardText, TruncatedLinesAreFlagged) {
    Result r = Backward(C100 + "\nab\n", 0, 40);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].flags, LF_TRUNCATED);
    // The status is compared whole: the line end after the 100 characters was found, so nothing is
    // marked as incomplete.
    EXPECT_EQ(r.status, ST_TRUNCATED);
}

}  // namespace
