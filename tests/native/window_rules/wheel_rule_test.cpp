// The mouse wheel's turns as whole lines: the system's lines a notch, a page
// where it says so, fractions of a notch kept, and a turn back that drops
// them.
#include <gtest/gtest.h>

#include <vector>

#include "viewer/window/rules/wheel_rule.h"

namespace {

struct Case {
    const char* name;
    std::uint32_t perNotch;
    std::int32_t page;
    std::vector<std::int32_t> turns;  // one wheel message each
    std::vector<std::int32_t> lines;  // what each one moves
};

const Case kCases[] = {
    {"three notches at three lines", 3, 20, {-120, -120, -120}, {-3, -3, -3}},
    {"away from the user", 3, 20, {120, 240}, {3, 6}},
    {"one line a notch", 1, 20, {120}, {1}},
    {"a notch of a precise wheel in four parts", 3, 20, {-30, -30, -30, -30}, {0, -1, -1, -1}},
    {"fractions add up to lines", 1, 20, {50, 50, 20}, {0, 0, 1}},
    {"the rest carries over", 1, 20, {100, 100, 40}, {0, 1, 1}},
    {"a turn back drops the rest", 1, 20, {100, -100, 100}, {0, 0, 0}},
    {"a page where the system says so", kWheelPageScroll, 37, {-120, 120}, {-37, 37}},
    {"half a page", kWheelPageScroll, 37, {-60, -60}, {-18, -19}},
    {"a page of one line at least", kWheelPageScroll, 0, {120}, {1}},
    {"no lines a notch scrolls nothing", 0, 20, {120, 120, -120}, {0, 0, 0}},
    {"a hand-set number far beyond a page", 4000000000u, 20, {120}, {65535}},
    {"a turn beyond 16 bits counts as 16 bits", 1, 20, {1 << 20}, {273}},
    {"no turn", 3, 20, {0}, {0}},
};

TEST(WheelLines, TurnsToWholeLines) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WheelTurns turns{};
        std::vector<std::int32_t> seen;
        for (std::int32_t turn : c.turns) seen.push_back(WheelLines(&turns, turn, c.perNotch, c.page));
        EXPECT_EQ(seen, c.lines);
    }
}

// Whatever the pieces, the lines moved add up to what the whole turn makes,
// less at most the one line still in the rest.
TEST(WheelLines, PiecesAddUpToTheWholeTurn) {
    for (std::uint32_t perNotch : {1u, 3u, 7u}) {
        for (std::int32_t piece : {1, 7, 13, 40, 119}) {
            WheelTurns turns{};
            std::int64_t moved = 0, turned = 0;
            for (int k = 0; k < 300; ++k) {
                moved += WheelLines(&turns, -piece, perNotch, 20);
                turned += piece;
            }
            const std::int64_t whole = turned * perNotch / kWheelNotch;
            EXPECT_EQ(-moved, whole) << perNotch << " a notch, pieces of " << piece;
            EXPECT_GT(turns.rest, -kWheelNotch);
            EXPECT_LE(turns.rest, 0);
        }
    }
}

}  // namespace
