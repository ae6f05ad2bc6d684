/*
 * Checks the layout of the hex dump in both directions: how many groups of four bytes a width
 * allows, how many digits the labels take, and where a batch stops. A test fills a Call, passes it
 * with FormatHex to fmt_run::Run and compares the Result with literal text or with lines built by
 * the expect helpers. The tables state group and digit counts by hand, so a wrong calculation in
 * the formatter does not carry over into the expectation. Forward batches end in a terminator
 * holding the offset where the next batch starts; backward batches are judged by the slots filled
 * below the starting index.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/expect_lines.h"
#include "support/format_run.h"
#include "viewer/engine/engine.h"

namespace {

using fmt_run::Call;
using fmt_run::Result;

// Bytes 0, 1, 2, ... wrapping at 256.
std::string Ramp(int n) {
    // A byte's value is its block index modulo 256, so a dump taken from the wrong place shows in
    // the text; places 256 apart differ in the label alone.
    std::string s(static_cast<size_t>(n), '\0');
    for (int i = 0; i < n; ++i) s[i] = static_cast<char>(i & 0xFF);
    return s;
}

TEST(HexDump, FirstLinesOfTheRampAtWidth80) {
    Call call;
    call.bytes = Ramp(32);
    Result r = fmt_run::Run(FormatHex, call);
    ASSERT_EQ(r.lines.size(), 2u);
    // The columns add up to 61: six label digits and two spaces, four groups of eight hex digits
    // with three single spaces between them (35), two more spaces, then 16 characters. Tab (09)
    // and form feed (0C) have symbols of their own, while the other control bytes here share one
    // dot.
    EXPECT_EQ(r.lines[0].text,
              "000000  00010203 04050607 08090A0B 0C0D0E0F  "
              "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xA4\xB7\xB7\xF0\xB7\xB7\xB7");
    EXPECT_EQ(r.lines[0].text.size(), 61u);
    EXPECT_EQ(r.lines[1].text.substr(0, 8), "000010  ");
    EXPECT_EQ(r.terminator, 32);
}

struct ForwardCase {
    const char* name;
    int size;            // bytes of the block (the ramp), which ends the file
    int anchor;
    FileOffset offset;   // file offset of the byte at the anchor
    int width;
    int groups;          // what the width allows
    std::uint32_t flags;
    int digits;          // of the labels: what the file's length needs
};

// GoogleTest finds this overload by argument type and names the case with it; without it a failure
// would print the raw bytes of the struct.
void PrintTo(const ForwardCase& c, std::ostream* os) { *os << c.name; }

class ForwardHex : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(ForwardHex, LaysOutLinesFromTheAnchor) {
    const ForwardCase& c = GetParam();
    Call call;
    call.bytes = Ramp(c.size);
    call.anchor = c.anchor;
    // No file length is set, so the digits column counts on the file ending with the block:
    // 0xFFFFF0 + 16 bytes gives 0x1000000, whose last offset still fits six digits.
    call.offset = c.offset;
    call.width = c.width;
    call.flags = c.flags;
    Result r = fmt_run::Run(FormatHex, call);
    ASSERT_EQ(r.status, 0u);

    const int perLine = 4 * c.groups;
    // An anchor at or past the end leaves nothing to show; without the clamp the line count below
    // would be worked out from a negative number.
    const int left = c.size > c.anchor ? c.size - c.anchor : 0;
    // Rounds up so that a short last line counts: 40 bytes at 16 per line give (40 + 15) / 16 = 3
    // lines, and 0 bytes give 0.
    const size_t wantLines = static_cast<size_t>((left + perLine - 1) / perLine);
    ASSERT_EQ(r.lines.size(), wantLines);
    for (size_t k = 0; k < wantLines; ++k) {
        const int pos = c.anchor + static_cast<int>(k) * perLine;
        const int end = pos + perLine < c.size ? pos + perLine : c.size;
        const FileOffset offset = c.offset + static_cast<int>(k) * perLine;
        EXPECT_EQ(r.lines[k].offset, offset) << "line " << k;
        EXPECT_EQ(r.lines[k].text, expect::HexLine(offset, expect::Span(call.bytes, pos, end),
                                                   c.groups, c.flags, c.digits))
            << "line " << k;
        EXPECT_EQ(r.lines[k].flags, 0u);
    }
    // With nothing left this is the offset that was passed in, so an anchor of 90 in a block of 40
    // bytes still ends at 90.
    EXPECT_EQ(r.terminator, c.offset + left);
    EXPECT_EQ(r.index, static_cast<int>(wantLines));
}

// A line of g groups takes 13 * g + digits + 3 columns, which is 35 for two groups and 61 for four
// at six digits. Groups go up by doubling: width 60 shows two, although three would need just 48
// columns. A further label digit moves the thresholds by one column, so past 16 MiB four groups
// need 62, and with nine digits sixteen groups need 220.
INSTANTIATE_TEST_SUITE_P(
    Table, ForwardHex,
    ::testing::Values(
        ForwardCase{"width22_one_group", 10, 0, 0, 22, 1, 0, 6},
        ForwardCase{"width34_one_group", 40, 0, 0, 34, 1, 0, 6},
        ForwardCase{"width35_two_groups", 40, 0, 0, 35, 2, 0, 6},
        ForwardCase{"width60_two_groups", 40, 0, 0, 60, 2, 0, 6},
        ForwardCase{"width61_four_groups", 40, 0, 0, 61, 4, 0, 6},
        ForwardCase{"width80_four_groups", 40, 0, 0, 80, 4, 0, 6},
        ForwardCase{"width112_four_groups", 100, 0, 0, 112, 4, 0, 6},
        ForwardCase{"width113_eight_groups", 100, 0, 0, 113, 8, 0, 6},
        ForwardCase{"width216_eight_groups", 100, 0, 0, 216, 8, 0, 6},
        ForwardCase{"width217_sixteen_groups", 300, 0, 0, 217, 16, 0, 6},
        ForwardCase{"width300_sixteen_groups", 300, 0, 0, 300, 16, 0, 6},
        ForwardCase{"five_bytes_short_line", 5, 0, 0, 80, 4, 0, 6},
        ForwardCase{"starts_at_the_anchor", 40, 7, 1007, 80, 4, 0, 6},
        ForwardCase{"last_line_of_16_mib", 16, 0, 0xFFFFF0, 80, 4, 0, 6},
        ForwardCase{"label_at_16_mib", 20, 0, 0x1000000, 80, 4, 0, 7},
        ForwardCase{"label_past_256_mib", 20, 0, 0x12345678, 80, 4, 0, 8},
        ForwardCase{"label_beyond_4_gib", 40, 0, 0x1FFFFFFF8LL, 80, 4, 0, 9},
        ForwardCase{"label_at_4_gib_and_0x17", 40, 0, 0x100000017LL, 80, 4, 0, 9},
        ForwardCase{"width61_past_16_mib_two_groups", 40, 0, 0x1000000, 61, 2, 0, 7},
        ForwardCase{"width62_past_16_mib_four_groups", 40, 0, 0x1000000, 62, 4, 0, 7},
        ForwardCase{"width23_past_16_mib_one_group", 10, 0, 0x1000000, 23, 1, 0, 7},
        ForwardCase{"width220_past_4_gib_sixteen_groups", 300, 0, 0x100000000LL, 220, 16, 0, 9},
        ForwardCase{"width219_past_4_gib_eight_groups", 300, 0, 0x100000000LL, 219, 8, 0, 9},
        ForwardCase{"characters_through_ebcdic", 256, 0, 0, 80, 4, DF_CODE_EBCDIC, 6},
        ForwardCase{"characters_through_ascii", 256, 0, 0, 80, 4, DF_CODE_ASCII, 6},
        ForwardCase{"empty_block", 0, 0, 500, 80, 4, 0, 6},
        ForwardCase{"anchor_at_the_end", 40, 40, 40, 80, 4, 0, 6},
        ForwardCase{"anchor_past_a_shrunk_end", 40, 90, 90, 80, 4, 0, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForwardHex, LineLengthFollowsTheBytesItHolds) {
    Call call;
    call.bytes = Ramp(5);
    Result r = fmt_run::Run(FormatHex, call);
    ASSERT_EQ(r.lines.size(), 1u);
    // The hex area keeps its full width and only the character column shrinks: 36 + 9 + 5 = 50,
    // which is 11 less than a full line of 61.
    EXPECT_EQ(r.lines[0].text.size(), 9u * 4 + 9 + 5);
    EXPECT_EQ(r.terminator, 5);
}

TEST(ForwardHex, NeedsRoomForAWholeLineEvenForAShortOne) {
    Call call;
    call.bytes = Ramp(20);  // one full line and one of 4 bytes
    call.textCapacity = 61 + 60;
    Result r = fmt_run::Run(FormatHex, call);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.terminator, 16) << "the next batch starts at the line that did not fit";
    EXPECT_EQ(r.used, 61);
}

TEST(ForwardHex, NeverFillsTheLastSlotWithALine) {
    Call call;
    call.bytes = Ramp(100);
    // Slots 0 and 1 take lines and slot 2 the terminator, so two lines of 16 bytes put the next
    // batch at offset 32.
    call.capacity = 3;
    Result r = fmt_run::Run(FormatHex, call);
    EXPECT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.index, 2);
    EXPECT_EQ(r.terminator, 32);
}

class TooNarrow : public ::testing::TestWithParam<int> {};

TEST_P(TooNarrow, FailsAndWritesNothing) {
    for (int direction : {FMT_FORWARD, FMT_BACKWARD}) {
        Call call;
        call.bytes = Ramp(64);
        // An anchor of -1 stands for the end of the block, which gives the backward call bytes to
        // work on, so the failure comes from the width and not from a lack of input.
        call.anchor = direction == FMT_FORWARD ? 0 : -1;
        call.direction = direction;
        call.width = GetParam();
        // A count other than zero shows whether a failed call resets the text position.
        call.textUsed = 7;
        Result r = fmt_run::Run(FormatHex, call);
        EXPECT_EQ(r.status, ST_ERROR | ST_TOO_NARROW) << "direction " << direction;
        EXPECT_TRUE(r.lines.empty());
        EXPECT_EQ(r.terminator, -1) << "not even a terminator";
        // Index 999 is the last of the 1000 slots a Call has unless told otherwise, and it is
        // where a backward call starts.
        EXPECT_EQ(r.index, direction == FMT_FORWARD ? 0 : 999);
        EXPECT_EQ(r.used, 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, TooNarrow, ::testing::Values(21, 1, 0, -5));

// A file past 16 MiB needs a seventh digit, and so one column more.
TEST(TooNarrow, AFilePast16MibNeedsWidth23) {
    Call call;
    call.bytes = Ramp(64);
    // The last offset is 0x1000000, which has seven digits. The block holds just 64 bytes: the
    // file's length sets the label width, not the offsets on show.
    call.fileLength = 0x1000001;
    call.width = 22;
    EXPECT_EQ(fmt_run::Run(FormatHex, call).status, ST_ERROR | ST_TOO_NARROW);
    EXPECT_EQ(HexNarrowestWidth(0x1000001), 23);
    EXPECT_EQ(HexNarrowestWidth(0x1000000), 22);
    call.width = 23;
    EXPECT_EQ(fmt_run::Run(FormatHex, call).status, 0u);
}

// Six digits up to 16 MiB, then as many as the last offset needs: no two
// lines of a file share a label.
TEST(HexLabels, TakeTheDigitsTheFilesLengthNeeds) {
    // The digits are those of length - 1, the last offset, with six as the minimum. A length of
    // 0x10000000 ends at 0xFFFFFFF and takes seven; one byte more takes eight.
    struct Case {
        FileOffset length;
        int digits;
    } cases[] = {
        {0, 6}, {1, 6}, {0x1000000, 6}, {0x1000001, 7}, {0x10000000, 7}, {0x10000001, 8},
        {0x100000000LL, 8}, {0x100000018LL, 9}, {INT64_MAX, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexLabelDigits(c.length), c.digits) << std::hex << c.length;
        // The helper behind the expected lines is held to the same table, so that it and the
        // engine cannot drift apart unnoticed.
        EXPECT_EQ(expect::LabelDigits(c.length), c.digits) << std::hex << c.length;
    }
}

TEST(HexLabels, ReadTheRealOffsetPast16MibAndBeforeTheStart) {
    struct Case {
        const char* name;
        FileOffset fileLength;
        FileOffset offset;  // of the byte at the anchor
        int direction;
        const char* label;  // of the table's first line
    } cases[] = {
        {"at_16_mib", 0x1000010, 0x1000000, FMT_FORWARD, "1000000  "},
        {"at_4_gib_and_0x17", 0x100000100LL, 0x100000017LL, FMT_FORWARD, "100000017  "},
        {"before_the_start_of_a_short_file", 20, 20, FMT_BACKWARD, "FFFFF4  "},
        {"before_the_start_of_a_long_file", 0x2000000, 20, FMT_BACKWARD, "FFFFFF4  "},
    };
    for (const Case& c : cases) {
        Call call;
        call.bytes = Ramp(20);
        call.direction = c.direction;
        // Backward from index 20 the lines start at 4 and at -12. The second begins before the
        // file, and its label is -12 cut to the label's digits: FFFFF4 with six, FFFFFF4 with
        // seven.
        call.anchor = c.direction == FMT_FORWARD ? 0 : 20;
        call.offset = c.offset;
        call.fileLength = c.fileLength;
        Result r = fmt_run::Run(FormatHex, call);
        ASSERT_EQ(r.status, 0u) << c.name;
        ASSERT_FALSE(r.lines.empty()) << c.name;
        const std::string& text = r.lines.front().text;
        EXPECT_EQ(text.substr(0, std::strlen(c.label)), c.label) << c.name;
        const size_t digits = std::strlen(c.label) - 2;
        // The line that starts at -12 is as long as the others, since its places before the file
        // are filled too.
        EXPECT_EQ(text.size(), 13 * 4 + digits + 3) << c.name << ": a full line";
    }
}

// Backward

struct BackLine {
    int pos;                 // block index of the line's first place (may be negative)
    FileOffset labelOffset;  // file offset of that place (may be negative)
};

struct BackwardCase {
    const char* name;
    int size;
    int anchor;              // -1: the block's size
    FileOffset offset;       // file offset of the byte at the anchor
    int width;
    int groups;
    int capacity;
    int index;               // -1: capacity - 1
    int textCapacity;
    std::vector<BackLine> lines;  // nearest the anchor first
};

void PrintTo(const BackwardCase& c, std::ostream* os) { *os << c.name; }

class BackwardHex : public ::testing::TestWithParam<BackwardCase> {};

TEST_P(BackwardHex, FillsTheSlotsBelowTheIndex) {
    const BackwardCase& c = GetParam();
    Call call;
    call.bytes = Ramp(c.size);
    call.anchor = c.anchor;
    call.offset = c.offset;
    call.direction = FMT_BACKWARD;
    call.width = c.width;
    call.capacity = c.capacity;
    call.index = c.index;
    call.textCapacity = c.textCapacity;
    Result r = fmt_run::Run(FormatHex, call);
    ASSERT_EQ(r.status, 0u);

    // Lines go into the slots below this one, and the index slot itself stays free. An index of 0
    // therefore leaves no room at all.
    const int start = c.index >= 0 ? c.index : c.capacity - 1;
    ASSERT_EQ(r.lines.size(), c.lines.size());
    EXPECT_EQ(r.index, start - static_cast<int>(c.lines.size()));
    const int perLine = 4 * c.groups;
    for (size_t k = 0; k < c.lines.size(); ++k) {
        const BackLine& want = c.lines[k];
        // The table lists lines from the anchor outwards, while the slots hold them in reading
        // order, so the result is walked from its end.
        const fmt_run::Line& got = r.lines[r.lines.size() - 1 - k];
        EXPECT_EQ(got.slot, start - 1 - static_cast<int>(k));
        // The label shows the negative offset wrapped round, but the entry stores 0, so a line
        // that begins before the file still carries a valid file position.
        EXPECT_EQ(got.offset, want.labelOffset < 0 ? 0 : want.labelOffset) << "line " << k;
        EXPECT_EQ(got.text, expect::HexLine(want.labelOffset,
                                            expect::Span(call.bytes, want.pos, want.pos + perLine),
                                            c.groups))
            << "line " << k;
    }
    // Backward lines are full ones, so each takes 13 * groups + 9 bytes: two lines of four groups
    // use 122.
    EXPECT_EQ(r.used, static_cast<int>(c.lines.size()) * (13 * c.groups + 9));
}

// Lines are counted back from the anchor and not aligned to multiples of the line length: from 20
// they start at 4 and -12. A partly blank line appears just where the block begins at file offset
// 0. In a block that starts at offset 100 the next line would need bytes from offset 88, which the
// file has but the block lacks, so it is left out. Text room of 122 holds two lines of 61, and 121
// holds one.
INSTANTIATE_TEST_SUITE_P(
    Table, BackwardHex,
    ::testing::Values(
        BackwardCase{"before_the_file_start", 20, -1, 20, 80, 4, 1000, -1, 32760,
                     {{4, 4}, {-12, -12}}},
        BackwardCase{"aligned_to_the_block_start", 32, -1, 32, 80, 4, 1000, -1, 32760,
                     {{16, 16}, {0, 0}}},
        BackwardCase{"width22_four_bytes", 10, -1, 10, 22, 1, 1000, -1, 32760,
                     {{6, 6}, {2, 2}, {-2, -2}}},
        BackwardCase{"width300_64_bytes", 100, -1, 100, 300, 16, 1000, -1, 32760,
                     {{36, 36}, {-28, -28}}},
        BackwardCase{"anchor_inside_the_block", 64, 40, 1040, 80, 4, 1000, -1, 32760,
                     {{24, 1024}, {8, 1008}}},
        BackwardCase{"block_inside_the_file_stops_at_its_start", 20, -1, 120, 80, 4, 1000, -1,
                     32760, {{4, 104}}},
        BackwardCase{"stops_at_slot_zero", 64, -1, 64, 80, 4, 3, 2, 32760, {{48, 48}, {32, 32}}},
        BackwardCase{"text_room_for_exactly_two_lines", 64, -1, 64, 80, 4, 1000, -1, 122,
                     {{48, 48}, {32, 32}}},
        BackwardCase{"text_room_short_of_a_second_line", 64, -1, 64, 80, 4, 1000, -1, 121,
                     {{48, 48}}},
        BackwardCase{"anchor_zero", 64, 0, 0, 80, 4, 1000, -1, 32760, {}},
        BackwardCase{"anchor_past_a_shrunk_end", 64, 200, 200, 80, 4, 1000, -1, 32760, {}},
        BackwardCase{"index_zero", 64, -1, 64, 80, 4, 1000, 0, 32760, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
