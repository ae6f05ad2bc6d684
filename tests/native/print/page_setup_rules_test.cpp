// The Page Setup rules: margins in inches and centimetres, and the six
// boxes of the options word.
#include <gtest/gtest.h>

#include "viewer/print/page_setup_rules.h"

namespace {

TEST(PageSetupRules, MarginUnitsFollowTheMeasureFlag) {
    const MeasureSettings metric{0, ','}, us{1, '.'}, other{7, '.'};
    const MarginUnits cm = MarginUnitsFor(&metric), in = MarginUnitsFor(&us);
    EXPECT_TRUE(cm.metric);
    EXPECT_EQ(cm.decimals, 1);
    EXPECT_EQ(cm.largest, 75);
    EXPECT_STREQ(cm.caption, "Margins (cm)");
    EXPECT_FALSE(in.metric);
    EXPECT_EQ(in.decimals, 2);
    EXPECT_EQ(in.largest, 300);
    EXPECT_STREQ(in.caption, "Margins (in)");
    EXPECT_FALSE(MarginUnitsFor(&other).metric);
}

// Storing multiplies by four and showing truncates, so 32 is stored as 128 and 128 * 2540 / 10027
// = 32.4 shows as 32. The excess grows with the value: 75 comes back as 75.99, still 75, while 76
// would show as 77.
TEST(PageSetupRules, CentimetresRoundTripAndTheStoredValues) {
    const MeasureSettings metric{0, '.'};
    const MarginUnits cm = MarginUnitsFor(&metric);
    struct Case {
        std::int32_t typed, stored, shown;
    } cases[] = {{10, 40, 10}, {25, 100, 25}, {75, 300, 75}, {0, 0, 0}, {32, 128, 32}};
    for (const auto& c : cases) {
        EXPECT_EQ(StoredMargin(&cm, c.typed), c.stored) << c.typed;
        EXPECT_EQ(ShownMargin(&cm, c.stored), c.shown) << c.stored;
    }
    EXPECT_EQ(ShownMargin(&cm, 127), 32) << "1.27 in shows as 3.2 cm";
    for (std::int32_t t = 0; t <= 75; ++t)
        EXPECT_EQ(ShownMargin(&cm, StoredMargin(&cm, t)), t) << "every typed value shows again";
    // The product needs 64 bits; the quotient fits in 32 again.
    EXPECT_EQ(ShownMargin(&cm, INT32_MAX), static_cast<std::int32_t>(INT32_MAX * 2540LL / 10027));
    const MeasureSettings us{1, '.'};
    const MarginUnits in = MarginUnitsFor(&us);
    EXPECT_EQ(StoredMargin(&in, 127), 127);
    EXPECT_EQ(ShownMargin(&in, 127), 127);
}

TEST(PageSetupRules, OnlyTheSixBoxesMakeTheWord) {
    bool all[kPageSetupBoxes] = {true, true, true, true, true, true};
    EXPECT_EQ(PrintFlagsFromBoxes(all), 783u);
    bool some[kPageSetupBoxes] = {false, true, false, false, true, false};
    EXPECT_EQ(PrintFlagsFromBoxes(some), PO_FULLPATH | PO_EJECT_FF);
    // 1023 sets ten bits and 783 has six of them, so the four without a box (240) must drop out.
    std::uint32_t fromFile = 1023, shown = 0;
    bool boxes[kPageSetupBoxes];
    for (int k = 0; k < kPageSetupBoxes; ++k) {
        boxes[k] = (fromFile & kPageSetupBoxBits[k]) != 0;
        shown |= boxes[k] ? kPageSetupBoxBits[k] : 0;
    }
    EXPECT_EQ(PrintFlagsFromBoxes(boxes), 783u);
    EXPECT_EQ(shown, 783u);
}

}  // namespace
