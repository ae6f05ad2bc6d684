// The store of matching lines: every entry comes back as it went in, across
// block seams and in the block still open, for offsets past 4 GiB and
// distances within a block too large for 32 bits; and it holds a typical
// list in a few bytes an entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "viewer/search/hits/hit_store.h"

namespace {

using Maker = std::function<QueryLineHit(std::int64_t)>;

struct StoreCase {
    const char* name;
    std::int64_t count;
    Maker make;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

bool Same(const QueryLineHit& a, const QueryLineHit& b) {
    return a.offset == b.offset && a.length == b.length && a.lineStart == b.lineStart &&
           a.line == b.line;
}

constexpr std::int64_t kB = HitStore::kBlockEntries;
constexpr std::int64_t kFourGiB = 4LL << 30;

const StoreCase kStoreCases[] = {
    {"a few in the open block", 5,
     [](std::int64_t k) { return QueryLineHit{100 * k + 7, 5, 100 * k, k + 1}; }},
    {"exactly one block", kB,
     [](std::int64_t k) { return QueryLineHit{100 * k + 7, 5, 100 * k, k + 1}; }},
    {"blocks and a seam either side", 3 * kB + 1,
     [](std::int64_t k) { return QueryLineHit{1000 * k + k % 13, 3 + k % 7, 1000 * k, 10 * k + 1}; }},
    {"offsets past 4 GiB", 2 * kB + 9,
     [](std::int64_t k) { return QueryLineHit{kFourGiB + 40 * k + 2, 6, kFourGiB + 40 * k, 1000000000 + k}; }},
    {"distances past 32 bits within a block", 2 * kB + 3,
     // Every 100th line lies 5 GiB on, so one block spans more than 4 GiB.
     [](std::int64_t k) {
         const FileOffset start = (k / 100) * (5LL << 30) + 64 * k;
         return QueryLineHit{start + 1, 9, start, k + 1};
     }},
    {"the largest offsets and lengths", kB + 2,
     [](std::int64_t k) {
         const FileOffset start = INT64_MAX - (1LL << 40) + 1000 * k;
         return QueryLineHit{start + 999, k % 2 == 0 ? 0 : (1LL << 40), start, INT64_MAX - 5000 + k};
     }},
    {"hits far into long lines, unknown line numbers", kB + 17,
     [](std::int64_t k) {
         const FileOffset start = k * (3LL << 31);
         return QueryLineHit{start + (k % 3) * (1LL << 32), 2, start, 0};
     }},
    {"every field the same", 2 * kB,
     [](std::int64_t) { return QueryLineHit{77, 1, 77, 3}; }},
};

class StoreRoundTrip : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreRoundTrip, EveryEntryComesBackAsItWentIn) {
    const StoreCase& c = GetParam();
    HitStore store;
    for (std::int64_t k = 0; k < c.count; ++k) {
        ASSERT_TRUE(store.Append(c.make(k)));
        ASSERT_EQ(store.size(), k + 1);
        // The newest and the first come back while the store grows.
        ASSERT_TRUE(Same(store.At(k), c.make(k))) << "entry " << k << " as it was added";
        ASSERT_TRUE(Same(store.At(0), c.make(0)));
    }
    // In order, and in an order that jumps between blocks.
    for (std::int64_t k = 0; k < c.count; ++k)
        ASSERT_TRUE(Same(store.At(k), c.make(k))) << "entry " << k;
    for (std::int64_t k = c.count - 1, step = 0; k >= 0; k -= 1 + (step++ % 300))
        ASSERT_TRUE(Same(store.At(k), c.make(k))) << "entry " << k << " going back";
    store.Clear();
    EXPECT_EQ(store.size(), 0);
    ASSERT_TRUE(store.Append(c.make(1)));
    EXPECT_TRUE(Same(store.At(0), c.make(1))) << "a cleared store starts again";
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoreRoundTrip, ::testing::ValuesIn(kStoreCases));

// A log of a million matching lines a few hundred bytes apart, every tenth
// line a hit, the hit a literal near the line's start: the store takes a
// few bytes a hit; ten million such hits stay within tens of megabytes.
TEST(HitStoreMemory, AFewBytesAHit) {
    struct Shape {
        const char* name;
        std::int64_t spacing;  // bytes between hit lines
        std::int64_t lines;    // lines between hit lines
        double most;           // bytes an entry may take
    };
    const Shape shapes[] = {
        {"a hit every 1 KiB, every tenth line", 1024, 10, 6.5},
        {"every line a hit, 80 bytes apart", 80, 1, 4.5},
        {"hits 100 KiB apart in a 100 GiB file", 100 * 1024, 1000, 8.0},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        HitStore store;
        const std::int64_t n = 1000000;
        const std::size_t empty = store.Bytes();
        for (std::int64_t k = 0; k < n; ++k) {
            const FileOffset start = k * s.spacing + (k * 7919) % 97;
            ASSERT_TRUE(store.Append(QueryLineHit{start + 24, 12, start, 1 + k * s.lines}));
        }
        const double perHit = static_cast<double>(store.Bytes() - empty) / static_cast<double>(n);
        EXPECT_LE(perHit, s.most);
        EXPECT_GE(perHit, 2.0) << "the count of bytes is too good to be true";
        EXPECT_TRUE(Same(store.At(n / 2), QueryLineHit{(n / 2) * s.spacing + ((n / 2) * 7919) % 97 + 24,
                                                       12, (n / 2) * s.spacing + ((n / 2) * 7919) % 97,
                                                       1 + (n / 2) * s.lines}));
    }
}

}  // namespace
