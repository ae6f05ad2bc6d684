/*
 * Checks the mapping between file offsets and scroll bar values, which are kept within 65535 by
 * halving length and position together, and the way back from a thumb position to an offset.
 */
#include <gtest/gtest.h>

#include "viewer/window/rules/scroll_map.h"

namespace {

// 1000000 halved three times is 125000, still above 65535; the fourth halving gives 62500, and
// 500000 shrinks alike to 31250.
TEST(ScrollMap, MillionByteFileIsHalvedFourTimes) {
    ScrollValues v = ScaleScroll(500000, 1000000);
    EXPECT_EQ(v.maximum, 62500);
    EXPECT_EQ(v.position, 31250);
    EXPECT_EQ(ThumbToOffset(31250, 62500, 1000000), 500000);
}

TEST(ScrollMap, SmallFileIsTakenAsIs) {
    ScrollValues v = ScaleScroll(100, 65535);
    EXPECT_EQ(v.maximum, 65535);
    EXPECT_EQ(v.position, 100);
    EXPECT_EQ(ThumbToOffset(100, 65535, 65535), 100);
}

// A maximum of 0 leaves nothing to scale by, so any thumb position means the start.
TEST(ScrollMap, EmptyRangeGivesOffsetZero) { EXPECT_EQ(ThumbToOffset(500, 0, 1000000), 0); }

TEST(ScrollMap, EightGiBFileMapsTheMiddleAndTheEnds) {
    const FileOffset length = FileOffset(8) << 30;
    ScrollValues v = ScaleScroll(length / 2, length);
    // Halving 2^33 stops at 32768, since 65536 is one too many.
    ASSERT_LE(v.maximum, 65535);
    ASSERT_GT(v.maximum, 32767);
    FileOffset middle = ThumbToOffset(v.maximum / 2, v.maximum, length);
    EXPECT_EQ(middle, length / 2);
    EXPECT_EQ(ThumbToOffset(v.maximum, v.maximum, length), length);
    EXPECT_EQ(ThumbToOffset(0, v.maximum, length), 0);
}

TEST(ScrollMap, ThumbAndPositionAgreeAcrossSizes) {
    for (FileOffset length : {FileOffset(70000), FileOffset(123456789), FileOffset(5) << 32}) {
        for (int thumbPercent : {0, 13, 50, 99, 100}) {
            ScrollValues full = ScaleScroll(length, length);
            int thumb = static_cast<int>(static_cast<long long>(full.maximum) * thumbPercent / 100);
            // Halving and dividing both drop remainders, hence the tolerance of one step below.
            FileOffset target = ThumbToOffset(thumb, full.maximum, length);
            EXPECT_LE(target, length);
            // Painting that offset puts the thumb back where it was dragged.
            EXPECT_NEAR(ScaleScroll(target, length).position, thumb, 1)
                << "length " << length << " thumb " << thumb;
        }
    }
}

}  // namespace
