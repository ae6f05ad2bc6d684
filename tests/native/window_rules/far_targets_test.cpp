#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "viewer/window/rules/far_targets.h"

namespace {

// The largest LPARAM of a 32-bit build.
constexpr std::int64_t kLparam32 = std::numeric_limits<std::int32_t>::max();
constexpr FileOffset kGiB = FileOffset{1} << 30;

// `count` far targets, each its own.
std::vector<FileOffset> FarOnes(int count) {
    std::vector<FileOffset> v;
    for (int k = 0; k < count; ++k) v.push_back(4 * kGiB + k);
    return v;
}

// Each step is encoded when it is posted and decoded when it is handled,
// in the order given by `handled` (indexes into the posted targets).
struct Case {
    const char* name;
    std::vector<FileOffset> posted;
    std::vector<int> handled;
};

TEST(FarTargets, EveryStepGetsItsOwnTarget) {
    const Case cases[] = {
        {"End then F2 on a file over 2 GiB", {5 * kGiB, 3 * kGiB}, {0, 1}},
        {"a sent step handled before a posted one", {5 * kGiB, 3 * kGiB}, {1, 0}},
        {"near and far mixed", {7, 5 * kGiB, -1, kLparam32, kLparam32 + 1, 0}, {0, 1, 2, 3, 4, 5}},
        {"the largest offsets", {INT64_MAX, INT64_MAX - 1}, {1, 0}},
        {"as many far targets as there are slots", FarOnes(FarTargets::kSlots),
         {0, FarTargets::kSlots - 1, 1, FarTargets::kSlots - 2, 31, 32}},
    };
    for (const Case& c : cases) {
        FarTargets targets;
        ClearFarTargets(&targets);
        std::vector<std::int64_t> values;
        for (const FileOffset target : c.posted) {
            values.push_back(EncodeFarTarget(&targets, target, kLparam32));
            EXPECT_LE(values.back(), kLparam32) << c.name;
            EXPECT_GE(values.back(), std::numeric_limits<std::int32_t>::min()) << c.name;
        }
        for (const int k : c.handled) {
            const auto i = static_cast<size_t>(k);
            EXPECT_EQ(DecodeFarTarget(&targets, values[i]), c.posted[i] < 0 ? -1 : c.posted[i])
                << c.name << ", step " << k;
        }
    }
}

// What no step can give back: a value handled twice, the oldest of too many
// waiting targets, a negative value that no encoding made.
TEST(FarTargets, ALostTargetIsNoTarget) {
    FarTargets targets;
    ClearFarTargets(&targets);
    const std::int64_t once = EncodeFarTarget(&targets, 3 * kGiB, kLparam32);
    EXPECT_EQ(DecodeFarTarget(&targets, once), 3 * kGiB);
    EXPECT_EQ(DecodeFarTarget(&targets, once), -1) << "handled twice";

    std::vector<std::int64_t> values;
    for (int k = 0; k <= FarTargets::kSlots; ++k)
        values.push_back(EncodeFarTarget(&targets, 3 * kGiB + k, kLparam32));
    EXPECT_EQ(DecodeFarTarget(&targets, values[0]), -1) << "the oldest was dropped";
    EXPECT_EQ(DecodeFarTarget(&targets, values[1]), 3 * kGiB + 1);
    EXPECT_EQ(DecodeFarTarget(&targets, values.back()), 3 * kGiB + FarTargets::kSlots);
    EXPECT_EQ(DecodeFarTarget(&targets, std::numeric_limits<std::int32_t>::min()), -1);
    EXPECT_EQ(DecodeFarTarget(&targets, std::numeric_limits<std::int64_t>::min()), -1);
}

}  // namespace
