#include <gtest/gtest.h>

#include <vector>

#include "table_builder.h"
#include "viewer/window/rules/diagnostic_report.h"
#include "viewer/window/rules/selection_rows.h"

namespace {

using Spans = std::vector<std::pair<int, int>>;

Spans Changed(const LineTable& t, int titleRows, int pageRows, FileOffset oldStart,
              FileOffset oldEnd, FileOffset newStart, FileOffset newEnd) {
    RowSpan spans[kMaxRowSpans];
    const int n =
        ChangedSelectionRows(&t, titleRows, pageRows, oldStart, oldEnd, newStart, newEnd, spans);
    Spans v;
    for (int k = 0; k < n; ++k) v.emplace_back(spans[k].top, spans[k].bottom);
    if (n < 0) v.emplace_back(-1, -1);
    return v;
}

struct Case {
    const char* name;
    FileOffset oldStart, oldEnd, newStart, newEnd;
    Spans rows;
};

// Lines of 10 bytes at 0, 10, ...; the page shows lines 2 to 6 (five rows)
// under one title row: line i is on row i - 1.
TEST(ChangedSelectionRows, InvertsExactlyTheRowsThatChanged) {
    table::Lines lines(40);
    lines.Top(2);
    const Case cases[] = {
        {"click on the third row", -1, -1, 40, 50, {{3, 4}}},
        {"drag down two lines", 40, 50, 40, 70, {{4, 6}}},
        {"drag back above the anchor", 40, 70, 20, 50, {{1, 3}, {4, 6}}},
        {"selection cleared", 40, 70, -1, -1, {{3, 6}}},
        {"nothing changes", 40, 70, 40, 70, {}},
        {"a new click elsewhere", 40, 50, 60, 70, {{3, 4}, {5, 6}}},
        {"a hit inside a line lights its row", -1, -1, 33, 35, {{2, 3}}},
        {"lines above the page are not rows", -1, -1, 0, 30, {{1, 2}}},
        {"the scan reaches two rows below the page", -1, -1, 60, 200, {{5, 8}}},
        {"a selection below the scan changes nothing", -1, -1, 150, 200, {}},
        {"both selections below the scan", 100, 150, 150, 200, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Changed(lines.table, 1, 5, c.oldStart, c.oldEnd, c.newStart, c.newEnd), c.rows)
            << c.name;
}

TEST(ChangedSelectionRows, ASelectionBeforeTheTableIsNoRow) {
    // The table's first line is the top line: nothing of an old selection
    // made before a jump may be inverted on the page.
    table::Lines lines(40, 10, 1000);
    EXPECT_EQ(Changed(lines.table, 2, 5, 100, 200, -1, -1), Spans{});
    EXPECT_EQ(Changed(lines.table, 2, 5, 100, 200, 1000, 1010), (Spans{{2, 3}}));
    EXPECT_EQ(Changed(lines.table, 2, 5, 100, 1010, -1, -1), (Spans{{2, 3}}));
}

// Report lines stand for no bytes of the file: painting never shows them
// selected, so no change of selection may invert them.
TEST(ChangedSelectionRows, ReportLinesAreNeverInverted) {
    table::Lines lines(40);
    ViewedFile file{};
    file.length = 5000;
    ShowDiagnosticReport(ST_ERROR, &file, &lines.table, &lines.buffer);
    const Case cases[] = {
        {"what a click on the last report line made", -1, -1, 1, 5000, {}},
        {"what a click on another report line made", -1, -1, 1, 1, {}},
        {"that selection cleared", 1, 5000, -1, -1, {}},
        {"a selection made before the report", -1, -1, 0, 4000, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Changed(lines.table, 0, 20, c.oldStart, c.oldEnd, c.newStart, c.newEnd), c.rows)
            << c.name;
}

TEST(ChangedSelectionRows, AShortTableStopsAtItsEnd) {
    table::Lines lines(3);
    EXPECT_EQ(Changed(lines.table, 0, 20, -1, -1, 0, 1000), (Spans{{0, 3}}));
}

TEST(ChangedSelectionRows, AnEmptyTableHasNoRows) {
    table::Lines lines(0);
    EXPECT_EQ(Changed(lines.table, 0, 20, -1, -1, 0, 1000), Spans{});
}

}  // namespace
