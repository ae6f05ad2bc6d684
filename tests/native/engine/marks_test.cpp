/*
 * Builds small mark tables with held::Marks, hands them to the engine through m.table, and reads
 * the outcome back from Offsets() and the raw entries. AddMark, RemoveMarks and NextMark are
 * driven directly, the last two from tables of named cases. ApplyMarks is checked on a hand-made
 * line table whose flags are compared after the call. The rules at stake are ascending offsets
 * without duplicates, a fixed capacity, and a sentinel entry after the last mark.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/held.h"
#include "viewer/engine/engine.h"

namespace {

using Marks = held::Marks;

TEST(AddMark, KeepsTheMarksSorted) {
    Marks m(10);
    // The result is the index where the mark lands. 50 takes index 0, 10 goes in front of it at 0,
    // 30 fits between them at 1, and the offset above 32 bits goes last at 3.
    EXPECT_EQ(AddMark(&m.table, 50, LF_MARKED), 0);
    EXPECT_EQ(AddMark(&m.table, 10, LF_MARKED), 0);
    EXPECT_EQ(AddMark(&m.table, 30, LF_FOUND), 1);
    EXPECT_EQ(AddMark(&m.table, 0x200000000LL, LF_FOUND), 3);
    EXPECT_EQ(m.Offsets(), (std::vector<FileOffset>{10, 30, 50, 0x200000000LL}));
    EXPECT_EQ(m.entries[1].bits, static_cast<std::int32_t>(LF_FOUND));
}

TEST(AddMark, SameOffsetOrsTheBitsAndKeepsTheCount) {
    // Marks listed in the constructor start with LF_MARKED alone, so entry 1 must end with both
    // bits while the count stays 3.
    Marks m(10, {10, 20, 30});
    EXPECT_EQ(AddMark(&m.table, 20, LF_FOUND), 1);
    EXPECT_EQ(m.table.count, 3);
    EXPECT_EQ(m.entries[1].bits, static_cast<std::int32_t>(LF_MARKED | LF_FOUND));
}

TEST(AddMark, FullTableRefusesEvenAnOffsetItHolds) {
    Marks m(3, {1, 2, 3});
    EXPECT_EQ(AddMark(&m.table, 4, LF_MARKED), -1);
    // Merging a bit into offset 2 would need no free entry, yet a full table still answers -1 and
    // leaves the old bits as they were.
    EXPECT_EQ(AddMark(&m.table, 2, LF_FOUND), -1);
    EXPECT_EQ(m.Offsets(), (std::vector<FileOffset>{1, 2, 3}));
    EXPECT_EQ(m.entries[1].bits, static_cast<std::int32_t>(LF_MARKED));
}

TEST(AddMark, OnlyFileOffsetsCanBeMarked) {
    Marks m(3);
    EXPECT_EQ(AddMark(&m.table, -1, LF_MARKED), -1);
    // This value ends the list of entries, so a mark stored under it could not be told from the
    // end of the table.
    EXPECT_EQ(AddMark(&m.table, kOffsetSentinel, LF_MARKED), -1);
    EXPECT_EQ(m.table.count, 0);
}

TEST(AddMark, FillsAllOfTheViewersTable) {
    Marks m(kMarkCapacity);
    // Adding in descending order makes each new mark the smallest, so it lands at index 0 and
    // pushes the others up. The first one added, kMarkCapacity * 7, ends in the last entry.
    for (int k = kMarkCapacity; k > 0; --k) ASSERT_EQ(AddMark(&m.table, k * 7, LF_MARKED), 0);
    EXPECT_EQ(m.table.count, kMarkCapacity);
    EXPECT_EQ(AddMark(&m.table, 1, LF_MARKED), -1);
    EXPECT_EQ(m.entries[kMarkCapacity - 1].offset, kMarkCapacity * 7);
}

struct RemoveCase {
    const char* name;
    std::vector<FileOffset> marks;
    // The two ends may come in either order and both belong to the range: 20 and 10 remove 10, 15
    // and 20, and leave 9 and 21.
    FileOffset a, b;
    int removed;
    std::vector<FileOffset> left;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RemoveCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class RemoveMarksCases : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveMarksCases, RemovesTheRangeWithBothEnds) {
    const RemoveCase& c = GetParam();
    Marks m(10, c.marks);
    EXPECT_EQ(RemoveMarks(&m.table, c.a, c.b), c.removed);
    EXPECT_EQ(m.Offsets(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoveMarksCases,
    ::testing::Values(
        RemoveCase{"ends_in_either_order", {9, 10, 15, 20, 21}, 20, 10, 3, {9, 21}},
        RemoveCase{"one_offset", {9, 10, 15}, 10, 10, 1, {9, 15}},
        RemoveCase{"all", {1, 2, 3}, 0, 100, 3, {}},
        RemoveCase{"first_mark_above_the_range", {50, 60}, 10, 20, 0, {50, 60}},
        RemoveCase{"none_inside", {5, 50}, 10, 20, 0, {5, 50}},
        RemoveCase{"below_all", {5, 50}, 0, 4, 0, {5, 50}},
        RemoveCase{"the_last", {5, 50}, 50, 90, 1, {5}},
        RemoveCase{"empty_table", {}, 0, 10, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NextCase {
    const char* name;
    std::vector<FileOffset> marks;
    FileOffset from;
    FileOffset next;
};

void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }

class NextMarkCases : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextMarkCases, FindsTheFirstMarkStrictlyAfter) {
    const NextCase& c = GetParam();
    Marks m(10, c.marks);
    // Because the search is strict, starting from a mark moves on to the following one: 20 gives
    // 30, and 30, being the last, gives -1.
    EXPECT_EQ(NextMark(&m.table, c.from), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NextMarkCases,
    ::testing::Values(NextCase{"from_a_mark", {10, 20, 30}, 20, 30},
                      NextCase{"between", {10, 20, 30}, 11, 20},
                      NextCase{"before_all", {10, 20, 30}, -1, 10},
                      NextCase{"from_the_last_mark", {10, 20, 30}, 30, -1},
                      NextCase{"past_the_last", {10, 20, 30}, 31, -1},
                      NextCase{"from_the_sentinel_value", {10}, kOffsetSentinel, -1},
                      NextCase{"empty", {}, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ApplyMarks over a table of lines starting at the given offsets.
struct ApplyCase {
    const char* name;
    std::vector<FileOffset> lineStarts;  // the last one is the terminator
    std::vector<std::pair<FileOffset, std::int32_t>> marks;
    std::vector<std::uint32_t> lineFlags;  // the flags the lines end with
};

void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class ApplyMarksCases : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyMarksCases, LightsTheLineHoldingEachMark) {
    const ApplyCase& c = GetParam();
    // Two stale lines around the valid ones, which must stay as they are.
    const int first = 2;
    // With four line starts this makes eight entries: 0 and 1 stale, 2 to 4 lines, 5 the
    // terminator, 6 and 7 stale.
    std::vector<LineEntry> entries(c.lineStarts.size() + 4, LineEntry{0, 0, 5, LF_MARKED});
    // LF_FOUND stands for a leftover mark bit that must be cleared or set anew, while LF_TRUNCATED
    // is no mark and must survive the call.
    for (size_t k = 0; k < c.lineStarts.size(); ++k)
        entries[first + k] = LineEntry{c.lineStarts[k], 0, 5, LF_FOUND | LF_TRUNCATED};
    const int last = first + static_cast<int>(c.lineStarts.size()) - 1;
    entries[last].length = -1;
    entries[last].flags = 0;
    LineTable lines{entries.data(), static_cast<std::int16_t>(entries.size()), first,
                    static_cast<std::int16_t>(first), static_cast<std::int16_t>(last)};
    Marks m(10);
    for (const auto& mark : c.marks) AddMark(&m.table, mark.first, mark.second);

    ApplyMarks(&lines, &m.table);

    // The terminator has no expected flags, hence one fewer. This is an ASSERT because the loop
    // below indexes by that count.
    ASSERT_EQ(c.lineFlags.size(), c.lineStarts.size() - 1);
    for (size_t k = 0; k < c.lineFlags.size(); ++k)
        EXPECT_EQ(entries[first + k].flags, c.lineFlags[k] | LF_TRUNCATED) << "line " << k;
    EXPECT_EQ(entries[first - 1].flags, LF_MARKED) << "lines outside the window are left alone";
    EXPECT_EQ(entries[last + 1].flags, LF_MARKED);
    EXPECT_EQ(m.entries[m.table.count].offset, kOffsetSentinel);
}

// A line runs from its start up to the next start, so with lines at 100 and 116 a mark at 115
// lights the first and one at 116 the second. A mark on the terminator's offset lights nothing. Of
// the bits 0x30002 just 0x0002 reaches the line, which is LF_MARKED.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplyMarksCases,
    ::testing::Values(
        ApplyCase{"mark_at_a_line_start_lights_that_line", {100, 116, 132, 148},
                  {{116, LF_MARKED}}, {0, LF_MARKED, 0}},
        ApplyCase{"mark_at_a_line_end_lights_the_next", {100, 116, 132, 148},
                  {{115, LF_MARKED}}, {LF_MARKED, 0, 0}},
        ApplyCase{"two_kinds_on_one_line", {100, 116, 132}, {{101, LF_MARKED}, {110, LF_FOUND}},
                  {LF_MARKED | LF_FOUND, 0}},
        ApplyCase{"marks_outside_the_window_light_nothing", {100, 116, 132},
                  {{5, LF_MARKED}, {132, LF_FOUND}, {900, LF_MARKED}}, {0, 0}},
        ApplyCase{"only_the_low_sixteen_bits", {100, 116}, {{100, 0x30002}}, {LF_MARKED}},
        ApplyCase{"no_marks_clears_the_old_bits", {100, 116, 132}, {}, {0, 0}},
        ApplyCase{"line_starting_before_the_file", {0, 4, 20}, {{2, LF_MARKED}},
                  {LF_MARKED, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
