/*
 * Exercises the rules that set, clear and look up marks on viewer lines, without a window. A case
 * builds a line table of equal lines, moves the top line with Top, runs one rule and compares the
 * offsets left in a mark table. Marks are kept as byte offsets while lines carry mark flags, so
 * the toggle tests call ApplyMarks first to bring the flags in step with the marks. Ranges are
 * half-open, and a selection start of -1 means no selection.
 */
#include <gtest/gtest.h>

#include <vector>

#include "table_builder.h"
#include "viewer/window/rules/mark_rules.h"

namespace {

using Offsets = std::vector<FileOffset>;

// Lines of 10 bytes at 0, 10, ...; the top line is line 2.
TEST(ToggleLineIndex, FindsTheFirstLineOfThePageAtOrAfterTheSelection) {
    table::Lines lines(40);
    lines.Top(2);
    struct Case {
        const char* name;
        FileOffset selStart;
        int pageLines;
        int line;
    };
    const Case cases[] = {
        {"no selection: the top line", -1, 3, 2},
        {"a selected line", 30, 3, 3},
        {"a hit inside a line: the next line", 25, 3, 3},
        {"a hit at a line's start: that line", 40, 3, 4},
        {"the next line lies below the page: the top line", 45, 3, 2},
        {"a selection below the page: the top line", 300, 3, 2},
        {"a selection above the page: the top line", 5, 3, 2},
        {"a page of one line", 30, 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToggleLineIndex(&lines.table, c.selStart, c.pageLines), c.line) << c.name;
}

TEST(ToggleLineIndex, NoTopLineNoLine) {
    // With no lines, slot 0 holds the terminator and is also the top, so there is nothing to
    // toggle.
    table::Lines empty(0);
    EXPECT_EQ(ToggleLineIndex(&empty.table, -1, 5), -1);
    table::Lines lines(5);
    lines.Top(5);  // the terminator
    EXPECT_EQ(ToggleLineIndex(&lines.table, -1, 5), -1);
}

TEST(ToggleLineMark, MarksAndUnmarksWholeLines) {
    table::Lines lines(10);
    table::Marks marks;
    // A user mark on line 3, a found mark inside it, a mark starting line 4.
    AddMark(&marks.table, 30, LF_MARKED);
    AddMark(&marks.table, 36, LF_FOUND);
    AddMark(&marks.table, 40, LF_MARKED);
    ApplyMarks(&lines.table, &marks.table);

    EXPECT_FALSE(ToggleLineMark(&lines.table, &marks.table, 3));
    EXPECT_EQ(marks.Offsets(), (Offsets{40}));
    EXPECT_EQ(lines.entries[3].flags & LF_MARK_MASK, 0u);

    // Marking again adds one mark at the line's start; the found mark at 36 doesn't come back, so
    // the flags hold LF_MARKED alone.
    EXPECT_TRUE(ToggleLineMark(&lines.table, &marks.table, 3));
    EXPECT_EQ(marks.Offsets(), (Offsets{30, 40}));
    EXPECT_EQ(lines.entries[3].flags & LF_MARK_MASK, LF_MARKED);
}

TEST(ToggleLineMark, AFoundMarkAloneCountsAsMarked) {
    table::Lines lines(10);
    table::Marks marks;
    AddMark(&marks.table, 55, LF_FOUND);
    ApplyMarks(&lines.table, &marks.table);
    EXPECT_FALSE(ToggleLineMark(&lines.table, &marks.table, 5));
    EXPECT_EQ(marks.Offsets(), Offsets{});
}

TEST(ToggleLineMark, AnEmptyLineRemovesNothingBeforeIt) {
    table::Lines lines(10);
    // Line 3 holds 30..44 and line 4 is empty at 45.
    lines.entries[4].offset = 45;
    lines.entries[5].offset = 45;
    table::Marks marks;
    AddMark(&marks.table, 44, LF_MARKED);
    AddMark(&marks.table, 45, LF_MARKED);
    lines.entries[4].flags = LF_MARKED;
    ToggleLineMark(&lines.table, &marks.table, 4);
    EXPECT_EQ(marks.Offsets(), (Offsets{44}));
}

TEST(MarkPageLines, MarksOnlyTheLinesDownToTheCutRow) {
    table::Lines lines(200);
    lines.Top(10);
    struct Case {
        const char* name;
        OffsetRange range;
        int lastRow;
        Offsets marks;
    };
    const Case cases[] = {
        {"a selection larger than the page", {100, 1100}, 3, {100, 110, 120, 130}},
        {"a selection starting on the page", {120, 1100}, 3, {120, 130}},
        {"a selection ending on the page", {0, 115}, 3, {100, 110}},
        {"a hit inside the top line marks nothing", {105, 107}, 3, {}},
        {"the top line", {100, 110}, 0, {100}},
        {"a selection above the page", {0, 50}, 3, {}},
    };
    for (const Case& c : cases) {
        table::Marks marks;
        // A line is marked when its start lies in the range: {0, 115} takes 110 although that line
        // runs past 115, and {105, 107} holds no line start.
        MarkPageLines(&lines.table, &marks.table, c.range, c.lastRow);
        EXPECT_EQ(marks.Offsets(), c.marks) << c.name;
    }
}

TEST(MarkPageLines, StopsAtTheEndOfTheTable) {
    table::Lines lines(5);
    lines.Top(3);
    table::Marks marks;
    EXPECT_EQ(MarkPageLines(&lines.table, &marks.table, {0, 1000}, 30), 2);
    EXPECT_EQ(marks.Offsets(), (Offsets{30, 40}));
}

TEST(ResetMarks, RemovesEveryMarkInTheRange) {
    struct Case {
        const char* name;
        OffsetRange range;
        Offsets left;
    };
    const Case cases[] = {
        {"a range of lines, shown or not", {100, 1100}, {0, 99, 1100}},
        {"an empty range removes its start", {99, 99}, {0, 100, 500, 1099, 1100}},
        {"a one-byte range", {0, 1}, {99, 100, 500, 1099, 1100}},
    };
    for (const Case& c : cases) {
        table::Marks marks;
        for (FileOffset o : {0, 99, 100, 500, 1099, 1100}) AddMark(&marks.table, o, LF_MARKED);
        // The end is exclusive, so 1100 survives {100, 1100}; an empty range still removes a mark
        // exactly at its start.
        ResetMarks(&marks.table, c.range);
        EXPECT_EQ(marks.Offsets(), c.left) << c.name;
    }
}

TEST(MarkCommandRange, TheSelectionElseTheTopLine) {
    table::Lines lines(10);
    lines.Top(4);
    // The selection comes back as it is, not widened to the line starts around 15 and 62.
    const OffsetRange selected = MarkCommandRange(&lines.table, 15, 62);
    EXPECT_EQ(selected.start, 15);
    EXPECT_EQ(selected.end, 62);
    const OffsetRange top = MarkCommandRange(&lines.table, -1, -1);
    EXPECT_EQ(top.start, 40);
    EXPECT_EQ(top.end, 50);
}

TEST(MarkNextAfter, PassesTheTopLineAndTheSelectionStart) {
    table::Lines lines(10);
    lines.Top(2);
    struct Case {
        FileOffset selStart;
        FileOffset after;
    };
    const Case cases[] = {{-1, 29}, {0, 29}, {28, 29}, {29, 30}, {70, 71}};
    for (const Case& c : cases) EXPECT_EQ(MarkNextAfter(&lines.table, c.selStart), c.after);
}

TEST(LineEnd, TheNextEntryOrTheTerminatorItself) {
    table::Lines lines(3);
    EXPECT_EQ(LineEnd(&lines.table, 0), 10);
    EXPECT_EQ(LineEnd(&lines.table, 2), 30);
    // The terminator has no entry after it, so its own offset serves as its end.
    EXPECT_EQ(LineEnd(&lines.table, 3), 30);
}

}  // namespace
