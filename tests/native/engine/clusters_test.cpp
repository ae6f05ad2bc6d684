// Clusters of wide text: which characters join the one before them, and
// where a row's units are drawn so that each joins its base's cells.
#include <gtest/gtest.h>

#include <vector>

#include "viewer/engine/clusters.h"

namespace {

// The rows that must not join matter as much as those that must: of the Hangul parts, only the
// medial vowel and the final consonant attach, while an initial consonant starts a new cluster.
TEST(Clusters, MarksAndFormatCharactersJoinTheCharacterBefore) {
    struct Case {
        // A whole code point, not a UTF-16 unit, so 0xE0067 is passed undivided.
        std::uint32_t cp;
        bool joins;
        const char* what;
    } const cases[] = {
        {0x0301, true, "combining acute"},
        {0x030A, true, "combining ring above"},
        {0x0327, true, "combining cedilla"},
        {0x20DD, true, "enclosing circle"},
        {0x0591, true, "Hebrew accent"},
        {0x093F, false, "Devanagari vowel sign i: a spacing mark, a cell of its own"},
        {0x200D, true, "zero width joiner"},
        {0xFE0F, true, "variation selector 16"},
        {0xE0067, true, "tag letter g"},
        {0x1160, true, "Hangul medial vowel"},
        {0x11A8, true, "Hangul final consonant"},
        {0x1100, false, "Hangul initial consonant"},
        {0x00AD, false, "soft hyphen: shown"},
        {0x0041, false, "A"},
        {0x00E9, false, "precomposed e acute"},
        {0x4E2D, false, "CJK"},
        {0x1F600, false, "emoji"},
        {0x1F3FB, false, "skin tone modifier: a wide character of its own"},
    };
    for (const Case& c : cases) EXPECT_EQ(JoinsPrevious(c.cp), c.joins) << c.what;
}

// A row as WideRow gives it: units and their columns.
struct Row {
    std::vector<std::uint16_t> units;
    std::vector<std::int32_t> columns;
};

// Splits code points from 0x10000 up into surrogate pairs, keeping units and columns the same
// length. 0x1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
Row RowOf(std::initializer_list<std::uint32_t> cps) {
    Row r;
    for (std::uint32_t cp : cps) {
        const int w = CharColumns(cp);
        if (cp >= 0x10000) {
            r.units.push_back(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            r.columns.push_back(w);
            r.units.push_back(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            // The high half already carries the character's whole width; a second count here would
            // widen the row.
            r.columns.push_back(0);
        } else {
            r.units.push_back(static_cast<std::uint16_t>(cp));
            r.columns.push_back(w);
        }
    }
    return r;
}

TEST(Clusters, EachUnitIsDrawnOverItsBase) {
    // The second number is the ink's width, so -1 means unknown, unlike the selector's {0, 0},
    // which is known and empty.
    constexpr Ink kNone{0, -1};
    // Cells of 8 pixels; inks as a face whose marks hang left of their
    // origin draws them (A -3, B 3) and as one that draws them inside a cell
    // of their own (A 3, B 4).
    struct Case {
        const char* name;
        Row row;
        // One entry per unit, not per character: a surrogate pair needs two.
        std::vector<Ink> ink;
        // A mark with known ink is centred over its base's cells: (cells - ink width) / 2 - ink
        // left. For {-3, 3} over 8 pixels that is 2 + 3 = 5; for {3, 4} it is 2 - 3 = -1.
        std::vector<std::int32_t> x;  // where each unit is drawn
        std::int32_t width;
    } const cases[] = {
        {"plain", RowOf({'a', 'b', 'c'}), {kNone, kNone, kNone}, {0, 8, 16}, 24},
        {"mark hanging left", RowOf({'e', 0x301, 'x'}), {kNone, {-3, 3}, kNone}, {0, 5, 8}, 16},
        {"mark in its own cell", RowOf({'e', 0x301, 'x'}), {kNone, {3, 4}, kNone}, {0, -1, 8}, 16},
        {"two marks", RowOf({'a', 0x301, 0x327}), {kNone, {-3, 3}, {-2, 4}}, {0, 5, 4}, 8},
        {"mark unknown: after its base", RowOf({'e', 0x301, 'x'}), {kNone, kNone, kNone},
         {0, 8, 8}, 16},
        {"over a wide character", RowOf({0x4E2D, 0x20DD, 'x'}), {kNone, {-2, 12}, kNone},
         {0, 4, 16}, 24},
        {"emoji and a selector", RowOf({0x1F600, 0xFE0F, 'x'}), {kNone, kNone, {0, 0}, kNone},
         {0, 0, 8, 16}, 24},
        {"a mark starts the row", RowOf({0x301, 'x'}), {{-3, 3}, kNone}, {5, 0}, 8},
        {"supplementary mark", RowOf({'a', 0x1D167, 'b'}), {kNone, {-1, 2}, kNone, kNone},
         {0, 4, 4, 8}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t n = static_cast<std::int32_t>(c.row.units.size());
        // Stops before PlaceClusters is handed an ink array that is not n long.
        ASSERT_EQ(c.ink.size(), c.row.units.size());
        std::vector<std::int32_t> advances, dx(c.row.units.size());
        for (std::int32_t columns : c.row.columns) advances.push_back(columns * 8);
        const PlacedRow placed =
            PlaceClusters(c.row.units.data(), advances.data(), n, 8, c.ink.data(), dx.data());
        EXPECT_EQ(placed.width, c.width);
        std::vector<std::int32_t> x;
        // Not always 0: a mark that starts the row is drawn at 5, and its advance of -5 then
        // brings x back to 0.
        std::int32_t at = placed.start;
        for (std::int32_t d : dx) {
            // Each unit is drawn before its own advance is added: advances 5, 3, 8 from 0 give 0,
            // 5, 8 and end at 16.
            x.push_back(at);
            at += d;
        }
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(at, c.width) << "the advances add up to the row";
    }
}

}  // namespace
