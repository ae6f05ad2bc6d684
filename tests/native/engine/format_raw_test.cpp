/*
 * Checks the raw view, which cuts bytes into lines of the width and treats line ends as ordinary
 * characters. Table rows go through fmt_run::Run with FormatRaw, and the expected text is built by
 * expect::RawLine from the same bytes. The two directions differ when text room runs out: forward
 * cuts the line and lets the next batch continue it, backward drops the line whole so that what
 * remains still meets the anchor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_lines.h"
#include "support/format_run.h"
#include "viewer/engine/engine.h"

namespace {

using fmt_run::Call;
using fmt_run::Result;

// With distinct values up to 256 bytes, a line cut at the wrong place differs in its text as well
// as in its offset.
std::string Ramp(int n) {
    std::string s(static_cast<size_t>(n), '\0');
    for (int i = 0; i < n; ++i) s[i] = static_cast<char>(i & 0xFF);
    return s;
}

// The offset is kept apart from pos because the two part ways before the file: a line at pos -8
// has offset 0.
struct WantLine {
    int pos;            // block index of the first place (negative: before the block)
    int places;         // characters of the line
    FileOffset offset;  // the entry's offset
};

struct ForwardCase {
    const char* name;
    std::string bytes;
    int anchor;
    FileOffset offset;
    int width;
    int capacity;
    int textCapacity;
    std::uint32_t flags;
    std::vector<WantLine> lines;
    FileOffset terminator;
};

void PrintTo(const ForwardCase& c, std::ostream* os) { *os << c.name; }

class ForwardRaw : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(ForwardRaw, CutsTheBytesIntoLinesOfTheWidth) {
    const ForwardCase& c = GetParam();
    Call call;
    call.bytes = c.bytes;
    call.anchor = c.anchor;
    call.offset = c.offset;
    call.width = c.width;
    call.capacity = c.capacity;
    call.textCapacity = c.textCapacity;
    // The same flags go to the formatter and to the expected line, so the code translation and the
    // kept form feed are compared like for like.
    call.flags = c.flags;
    Result r = fmt_run::Run(FormatRaw, call);
    EXPECT_EQ(r.status, 0u);
    ASSERT_EQ(r.lines.size(), c.lines.size());
    for (size_t k = 0; k < c.lines.size(); ++k) {
        const WantLine& w = c.lines[k];
        EXPECT_EQ(r.lines[k].offset, w.offset) << "line " << k;
        EXPECT_EQ(r.lines[k].text,
                  expect::RawLine(expect::Span(c.bytes, w.pos, w.pos + w.places), c.flags))
            << "line " << k;
        EXPECT_EQ(r.lines[k].flags, 0u);
    }
    // This is where the next forward batch resumes, so it has to follow the last byte shown, even
    // when a line was cut short.
    EXPECT_EQ(r.terminator, c.terminator);
}

// Room for 20 characters at width 16 gives a line of 16 and one of 4, and the terminator is 20.
// With three slots two lines fit and the third slot ends the batch. A width of zero or less counts
// as 1, because a line without places would make no progress. An empty block, or an anchor past
// the end, yields just a terminator with the offset passed in.
INSTANTIATE_TEST_SUITE_P(
    Table, ForwardRaw,
    ::testing::Values(
        ForwardCase{"width16_forty_bytes", Ramp(40), 0, 0, 16, 1000, 32760, 0,
                    {{0, 16, 0}, {16, 16, 16}, {32, 8, 32}}, 40},
        ForwardCase{"line_ends_are_shown", "ab\r\nc", 0, 0, 80, 1000, 32760, 0, {{0, 5, 0}}, 5},
        ForwardCase{"from_the_anchor", Ramp(40), 30, 1030, 8, 1000, 32760, 0,
                    {{30, 8, 1030}, {38, 2, 1038}}, 1040},
        ForwardCase{"width_zero_counts_as_one", "abc", 0, 0, 0, 1000, 32760, 0,
                    {{0, 1, 0}, {1, 1, 1}, {2, 1, 2}}, 3},
        ForwardCase{"negative_width_counts_as_one", "ab", 0, 0, -3, 1000, 32760, 0,
                    {{0, 1, 0}, {1, 1, 1}}, 2},
        ForwardCase{"text_limit_cuts_the_last_line", Ramp(40), 0, 0, 16, 1000, 20, 0,
                    {{0, 16, 0}, {16, 4, 16}}, 20},
        ForwardCase{"last_slot_is_for_the_terminator", Ramp(40), 0, 0, 10, 3, 32760, 0,
                    {{0, 10, 0}, {10, 10, 10}}, 20},
        ForwardCase{"through_ebcdic", Ramp(256), 0, 0, 64, 1000, 32760, DF_CODE_EBCDIC,
                    {{0, 64, 0}, {64, 64, 64}, {128, 64, 128}, {192, 64, 192}}, 256},
        ForwardCase{"keeps_form_feeds_for_the_printer", "a\fb", 0, 0, 80, 1000, 32760,
                    DF_KEEP_FORMFEED, {{0, 3, 0}}, 3},
        ForwardCase{"empty_block", "", 0, 77, 80, 1000, 32760, 0, {}, 77},
        ForwardCase{"anchor_past_a_shrunk_end", "abc", 9, 9, 80, 1000, 32760, 0, {}, 9}),
    [](const auto& info) { return std::string(info.param.name); });

struct BackwardCase {
    const char* name;
    int size;
    int anchor;           // -1: the block's size
    FileOffset offset;
    int width;
    int capacity;
    int index;            // -1: capacity - 1
    int textCapacity;
    std::vector<WantLine> lines;  // nearest the anchor first
};

void PrintTo(const BackwardCase& c, std::ostream* os) { *os << c.name; }

class BackwardRaw : public ::testing::TestWithParam<BackwardCase> {};

TEST_P(BackwardRaw, FillsTheSlotsBelowTheIndex) {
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
    Result r = fmt_run::Run(FormatRaw, call);
    EXPECT_EQ(r.status, 0u);
    // The first line lands in the slot below this one, so index 2 leaves slots 1 and 0.
    const int start = c.index >= 0 ? c.index : c.capacity - 1;
    ASSERT_EQ(r.lines.size(), c.lines.size());
    EXPECT_EQ(r.index, start - static_cast<int>(c.lines.size()));
    // Sums the places of the kept lines, blanks before the file included: three lines of 16 make
    // 48 although the block has 40 bytes.
    int chars = 0;
    for (size_t k = 0; k < c.lines.size(); ++k) {
        const WantLine& w = c.lines[k];
        // The table runs away from the anchor and the slots run in reading order, hence the
        // reversed index.
        const fmt_run::Line& got = r.lines[r.lines.size() - 1 - k];
        EXPECT_EQ(got.slot, start - 1 - static_cast<int>(k));
        EXPECT_EQ(got.offset, w.offset) << "line " << k;
        EXPECT_EQ(got.text, expect::RawLine(expect::Span(call.bytes, w.pos, w.pos + w.places)))
            << "line " << k;
        chars += w.places;
    }
    EXPECT_EQ(r.used, chars) << "a dropped line leaves no text behind";
}

// At width 16, room for 32 keeps two lines exactly; with 31 the second has 15 left and is dropped,
// and with 15 nothing fits. Blanks fill a line just where the block begins at file offset 0: from
// 40 the third line starts at -8 and has 8 blank places. A block that starts at offset 1000 stops
// after the line at index 10, since the next would need bytes the block does not hold.
INSTANTIATE_TEST_SUITE_P(
    Table, BackwardRaw,
    ::testing::Values(
        BackwardCase{"before_the_file_start_is_blank", 40, -1, 40, 16, 1000, -1, 32760,
                     {{24, 16, 24}, {8, 16, 8}, {-8, 16, 0}}},
        BackwardCase{"block_inside_the_file_stops_at_its_start", 100, -1, 1100, 30, 1000, -1,
                     32760, {{70, 30, 1070}, {40, 30, 1040}, {10, 30, 1010}}},
        BackwardCase{"aligned_to_the_file_start", 32, -1, 32, 16, 1000, -1, 32760,
                     {{16, 16, 16}, {0, 16, 0}}},
        BackwardCase{"full_line_filling_the_room_stays", 40, -1, 40, 16, 1000, -1, 32,
                     {{24, 16, 24}, {8, 16, 8}}},
        BackwardCase{"line_cut_by_the_room_is_dropped", 40, -1, 40, 16, 1000, -1, 31,
                     {{24, 16, 24}}},
        BackwardCase{"line_wider_than_the_room", 40, -1, 40, 16, 1000, -1, 15, {}},
        BackwardCase{"stops_at_slot_zero", 40, -1, 40, 4, 3, 2, 32760,
                     {{36, 4, 36}, {32, 4, 32}}},
        BackwardCase{"width_zero_counts_as_one", 3, -1, 3, 0, 1000, -1, 32760,
                     {{2, 1, 2}, {1, 1, 1}, {0, 1, 0}}},
        BackwardCase{"anchor_zero", 40, 0, 0, 16, 1000, -1, 32760, {}},
        BackwardCase{"anchor_past_a_shrunk_end", 40, 90, 90, 16, 1000, -1, 32760, {}},
        BackwardCase{"index_zero", 40, -1, 40, 16, 1000, 0, 32760, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
