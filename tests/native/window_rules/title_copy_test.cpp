/*
 * Checks the copying of selected lines from the viewer's table into a small separate title table
 * with its own text buffer. Each case builds a source table, copies a range of offsets and reads
 * the title back as texts. The copy is bounded twice, by the title's entries and by its text room,
 * and a closing entry follows the last line copied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_builder.h"
#include "support/held.h"
#include "viewer/window/rules/title_copy.h"

namespace {

// A title record of the window's size.
struct Title : held::Lines {
    // Sixteen entries leave room for fifteen lines and the closing entry. The nines are values
    // that the copy is expected to replace.
    explicit Title(int textCapacity = 31999, int capacity = 16)
        : held::Lines(capacity, textCapacity, LineEntry{9, 9, 9, 9}) {}
    std::vector<std::string> Texts() const { return held::Lines::Texts(0, table.last); }
};

// The end is exclusive: Names(3, 5) is L3 and L4.
std::vector<std::string> Names(int from, int to) {
    std::vector<std::string> v;
    for (int k = from; k < to; ++k) v.push_back("L" + std::to_string(k));
    return v;
}

TEST(CopyTitleLines, KeepsTheFirstFifteenOfTwentyLines) {
    // The lines start at slot 5, so slot 10 on top is L5 at offset 50. The selection begins above
    // it at L3, and the title must still start at its own slot 0.
    table::Lines lines(100, 10, 0, 5);
    lines.Top(10);
    Title title;
    CopyTitleLines(&lines.table, &lines.buffer, 30, 230, &title.table, &title.text);
    ASSERT_EQ(title.table.last, 15);
    EXPECT_EQ(title.table.first, 0);
    EXPECT_EQ(title.table.current, 0);
    EXPECT_EQ(title.Texts(), Names(3, 18));
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(title.entries[static_cast<size_t>(k)].offset, 30 + 10 * k);
        EXPECT_EQ(title.entries[static_cast<size_t>(k)].flags, 0u);
    }
    EXPECT_EQ(title.entries[15].offset, 171);  // the last line's offset + 1
    // The closing entry has length 0 here, unlike the -1 that ends the source table.
    EXPECT_EQ(title.entries[15].length, 0);
}

TEST(CopyTitleLines, TakesEveryLineThatOverlapsTheSelection) {
    table::Lines lines(30);
    struct Case {
        const char* name;
        FileOffset start, end;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"whole lines", 20, 50, Names(2, 5)},
        {"a hit inside a line", 33, 36, Names(3, 4)},
        {"a hit across a line end", 38, 42, Names(3, 5)},
        {"lines not on the page but in the table", 250, 300, Names(25, 30)},
        {"a selection outside the table", 500, 600, {}},
    };
    for (const Case& c : cases) {
        Title title;
        // Overlap decides, not line starts: 38 to 42 crosses the boundary at 40 and takes both L3
        // and L4.
        CopyTitleLines(&lines.table, &lines.buffer, c.start, c.end, &title.table, &title.text);
        EXPECT_EQ(title.Texts(), c.texts) << c.name;
    }
}

TEST(CopyTitleLines, AnEmptyTitleEndsAtOffsetOne) {
    table::Lines lines(30);
    Title title;
    CopyTitleLines(&lines.table, &lines.buffer, 500, 600, &title.table, &title.text);
    EXPECT_EQ(title.table.last, 0);
    EXPECT_EQ(title.entries[0].offset, 1);
    EXPECT_EQ(title.text.used, 0);
}

TEST(CopyTitleLines, StopsAtTheFirstLineThatDoesNotFit) {
    // Lines "L0".."L9" (2 characters) and "L10".. (3).
    table::Lines lines(30);
    struct Case {
        int textCapacity;
        int lines;
    };
    // A line fits only when the room left is larger than its length.
    const Case cases[] = {{3, 1}, {2, 0}, {5, 2}, {4, 1}, {21, 10}, {23, 10}, {24, 11}};
    // With room 23, ten lines use 20 and leave 3, which is not larger than the 3 of L10, so it
    // stops at 10; room 24 leaves 4 and takes it.
    for (const Case& c : cases) {
        Title title(c.textCapacity);
        CopyTitleLines(&lines.table, &lines.buffer, 0, 300, &title.table, &title.text);
        EXPECT_EQ(title.table.last, c.lines) << "room " << c.textCapacity;
        EXPECT_LE(title.text.used, title.text.capacity);
        EXPECT_TRUE(title.GuardKept()) << "room " << c.textCapacity;
    }
}

TEST(CopyTitleLines, ReplacesThePreviousTitle) {
    table::Lines lines(30);
    Title title;
    CopyTitleLines(&lines.table, &lines.buffer, 0, 100, &title.table, &title.text);
    CopyTitleLines(&lines.table, &lines.buffer, 200, 220, &title.table, &title.text);
    EXPECT_EQ(title.Texts(), Names(20, 22));
    // L20 and L21 take 3 characters each. Had the second copy appended to the first one's 20
    // characters, this would be 26.
    EXPECT_EQ(title.text.used, 6);
}

}  // namespace
