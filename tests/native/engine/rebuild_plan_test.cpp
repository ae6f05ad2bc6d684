// PlanRebuild: which case a rebuild of the line window is, and how its first
// pass starts, one row per case and per edge where two cases meet.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "viewer/engine/engine.h"
#include "viewer/engine/rebuild_plan.h"

namespace {

// The table every row plans against: 20 slots, lines 2 to 7 valid, slot 8
// the terminator; line k starts at (k - 2) * 100, so line 2 at offset 0.
constexpr std::int16_t kSlots = 20;
// An index below this names a place above the valid lines and is resolved from the line one page
// further down: index 0 with 4 lines a page leads to slot 4, offset 200.
constexpr std::int16_t kFirst = 2;
constexpr std::int16_t kLast = 8;

struct Row {
    const char* name;
    Formatter formatter;
    // -1 leaves the choice to `index`; 0 and above is an offset in the file, and -2 is refused.
    FileOffset target;
    std::int32_t index;
    std::int32_t pageLines;
    FileOffset fileLength;
    std::int32_t textCapacity;
    bool error;
    // Expected plan (ignored when `error`).
    RebuildKind kind;
    // True in the Text rows whose target comes out of the table, since such an offset is known to
    // start a line. An offset given directly leaves it false, even offset 0.
    bool lineBoundary;
    std::int32_t direction;
    // Slot 0 for the file's start and slot 19 for its end; otherwise the page is centred, (slots -
    // page) / 2: (20 - 4) / 2 = 8, (20 - 1) / 2 = 9, (20 - 19) / 2 = 0.
    std::int32_t current;
    // How many slots above the target the page's top line lies: the whole page when going up, 1
    // for a Text jump, whose line is read backward, and 0 elsewhere.
    std::int32_t bias;
    FileOffset planTarget;
    // Differs from `planTarget` in a Text jump only: 501 for 500, so that the backward read takes
    // in the byte at the target itself.
    FileOffset firstTarget;
    // With a room of 100 the forward formula would give 100 - 240, below zero, and the whole 100
    // is expected instead.
    std::int32_t firstLimit;
    // Of the plans that succeed, only those from the file's start do without a second pass:
    // nothing lies above them to read.
    bool secondPass;
    // The page kept between 1 and one less than the slots: 0 becomes 1, and 50 becomes 19.
    std::int32_t planPageLines;
};

// GoogleTest finds this by the type of its argument; without it a failing row would be printed as
// raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

constexpr auto F = FMT_FORWARD;
constexpr auto B = FMT_BACKWARD;
using K = RebuildKind;

// Width 80, so that a page of 4 lines takes 320 bytes. With the full text
// room: forward 32760 - 3 * 80, backward 32760 - 320, a jump's backward pass
// half the room, the start or the end all of it.
const Row kRows[] = {
    // name                                  fmt        target idx page length  room   err
    {"plain offset, Hex Dump",               FormatHex,  500,   0,  4, 1000, 32760, false,
     K::Offset,     false, F,  8, 0,  500,  500, 32520, true,  4},
    {"Text jump at the same offset",         FormatText, 500,   0,  4, 1000, 32760, false,
     K::TextJump,   false, B,  8, 1,  500,  501, 16380, true,  4},
    {"Raw Text jump is a plain offset",      FormatRaw,  500,   0,  4, 1000, 32760, false,
     K::Offset,     false, F,  8, 0,  500,  500, 32520, true,  4},
    {"Text at the file's end",               FormatText, 1000,  0,  4, 1000, 32760, false,
     K::FileEnd,    false, B, 19, 0, 1000, 1000, 32760, true,  4},
    {"Hex Dump at the file's end",           FormatHex,  1000,  0,  4, 1000, 32760, false,
     K::FileEnd,    false, B, 19, 0, 1000, 1000, 32760, true,  4},
    {"Text at the file's start",             FormatText, 0,     0,  4, 1000, 32760, false,
     K::FileStart,  false, F,  0, 0,    0,    0, 32760, false, 4},
    {"empty file: the start wins over the end", FormatText, 0,  0,  4,    0, 32760, false,
     K::FileStart,  false, F,  0, 0,    0,    0, 32760, false, 4},
    {"past the end of a shrunk file",        FormatText, 1200,  0,  4, 1000, 32760, false,
     K::Offset,     false, F,  8, 0, 1200, 1200, 32520, true,  4},
    {"around a line going down, Text",       FormatText, -1,    5,  4, 1000, 32760, false,
     K::AroundLine, true,  F,  8, 0,  300,  300, 32520, true,  4},
    {"around a line going up, Text",         FormatText, -1,    0,  4, 1000, 32760, false,
     K::AroundLine, true,  B,  8, 4,  200,  200, 32440, true,  4},
    {"around a line going up, Hex Dump",     FormatHex,  -1,    0,  4, 1000, 32760, false,
     K::AroundLine, false, B,  8, 4,  200,  200, 32440, true,  4},
    {"around the file's first line",         FormatText, -1,    2,  4, 1000, 32760, false,
     K::FileStart,  true,  F,  0, 0,    0,    0, 32760, false, 4},
    {"going up onto the file's first line",  FormatText, -1,   -2,  4, 1000, 32760, false,
     K::FileStart,  true,  F,  0, 0,    0,    0, 32760, false, 4},
    {"around the terminator at the file's end", FormatText, -1, 8,  4,  600, 32760, false,
     K::FileEnd,    true,  B, 19, 0,  600,  600, 32760, true,  4},
    {"a jump in a small room finds its line", FormatText, 500,  0,  4, 1000,   100, false,
     K::TextJump,   false, B,  8, 1,  500,  501,     4, true,  4},
    {"a forward pass in a small room",       FormatHex,  500,   0,  4, 1000,   100, false,
     K::Offset,     false, F,  8, 0,  500,  500,   100, true,  4},
    {"a page taller than the table",         FormatHex,  500,   0, 50, 1000, 32760, false,
     K::Offset,     false, F,  0, 0,  500,  500, 32520, true, 19},
    {"no page at all takes one line",        FormatText, 500,   0,  0, 1000, 32760, false,
     K::TextJump,   false, B,  9, 1,  500,  501, 16380, true,  1},
    {"index after the terminator",           FormatText, -1,    9,  4, 1000, 32760, true,
     K::Offset,     false, F,  0, 0,    0,    0,     0, false, 0},
    {"going up from too far above",          FormatText, -1,   -3,  4, 1000, 32760, true,
     K::Offset,     false, F,  0, 0,    0,    0,     0, false, 0},
    {"a target below -1",                    FormatText, -2,    0,  4, 1000, 32760, true,
     K::Offset,     false, F,  0, 0,    0,    0,     0, false, 0},
};

class PlanRebuildTable : public ::testing::TestWithParam<Row> {};

TEST_P(PlanRebuildTable, NamesTheCaseAndItsFirstPass) {
    const Row& row = GetParam();
    // Slots outside the valid range keep offset -5, which no row expects, so a plan that read one
    // of them would show a wrong target.
    std::vector<LineEntry> entries(kSlots, LineEntry{-5, 0, 0, 0});
    for (int k = kFirst; k <= kLast; ++k)
        entries[k] = LineEntry{(k - kFirst) * FileOffset{100}, 0, k < kLast ? 10 : -1, 0};
    const LineTable lines{entries.data(), kSlots, 4, kFirst, kLast};
    const Layout layout{row.formatter, 0, 80, 8};
    // Preset to values that the error rows would not get from a plan being filled in: a write
    // before the error return then shows in the checks below.
    RebuildPlan plan{};
    plan.kind = RebuildKind::TextJump;
    plan.firstLimit = -99;
    const StatusWord status = PlanRebuild(row.target, row.index, row.pageLines, &layout,
                                          row.fileLength, &lines, row.textCapacity, &plan);
    if (row.error) {
        EXPECT_EQ(status, ST_ERROR);
        EXPECT_EQ(plan.kind, RebuildKind::TextJump) << "the plan is left as it was";
        EXPECT_EQ(plan.firstLimit, -99);
        return;
    }
    // Fatal, because the fields of a plan that was refused mean nothing and would only add noise.
    ASSERT_EQ(status, 0u);
    EXPECT_EQ(plan.kind, row.kind);
    EXPECT_EQ(plan.lineBoundary, row.lineBoundary);
    EXPECT_EQ(plan.direction, row.direction);
    EXPECT_EQ(plan.current, row.current);
    EXPECT_EQ(plan.bias, row.bias);
    EXPECT_EQ(plan.target, row.planTarget);
    EXPECT_EQ(plan.firstTarget, row.firstTarget);
    EXPECT_EQ(plan.firstLimit, row.firstLimit);
    EXPECT_EQ(plan.secondPass, row.secondPass);
    EXPECT_EQ(plan.pageLines, row.planPageLines);
}

// GoogleTest takes only letters, digits and underscores in a parameter's name and wants each name
// once, so two rows must not differ in punctuation or case alone.
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name;
    // Set at the start and after each dropped character, it makes the next letter a capital:
    // "plain offset, Hex Dump" becomes "PlainOffsetHexDump".
    bool up = true;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        const bool alnum = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!alnum) {
            up = true;
            continue;
        }
        // Only a small letter is raised; digits and capitals pass unchanged, and either one ends
        // the wait for a capital.
        name += up && *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
        up = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanRebuildTable, ::testing::ValuesIn(kRows), RowName);

}  // namespace
