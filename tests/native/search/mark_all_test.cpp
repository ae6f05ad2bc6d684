/*
 * Checks MarkAllHits, which searches a file on disk in one pass and enters its hits in a mark
 * table. The small tests fix single rules: overlapping hits, no hit, a file that cannot be opened,
 * a full table. The random test runs the same bytes and the same starting marks through a slow
 * loop built on ref::SearchFile and compares both the return value and the held marks. The helpers
 * take the file's path and its bytes separately, so a test writes the bytes to disk before it
 * calls them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "search/reference.h"
#include "support/scratch.h"
#include "support/held.h"
#include "viewer/search/search.h"

namespace {

constexpr std::uint16_t EXACT = SF_ACTIVE | SF_MATCH_CASE;
constexpr std::uint16_t FOLD = SF_ACTIVE;

using Table = held::Marks;

// The struct starts zeroed and the copy stops one byte short of the array, so the path stays
// terminated even when it is cut. The length is what the caller claims, not what the disk holds.
ViewedFile FileOf(const std::string& path, FileOffset length) {
    ViewedFile f{};
    std::strncpy(f.path, path.c_str(), sizeof f.path - 1);
    f.offset = 0;
    f.length = length;
    return f;
}

// Only the size of `bytes` is used here; the content searched is whatever lies at `path`.
FileOffset MarkAll(const std::string& path, const std::string& bytes, const std::string& pattern,
                   std::uint16_t flags, MarkTable* marks) {
    ViewedFile file = FileOf(path, static_cast<FileOffset>(bytes.size()));
    return MarkAllHits(&file, static_cast<std::int32_t>(pattern.size()),
                       reinterpret_cast<const unsigned char*>(pattern.data()), flags, marks);
}

// The loop as first described: one SearchFile per hit, from the hit + 1,
// AddMark for each, until a search gives nothing.
FileOffset MarkAllOneSearchPerHit(const std::string& bytes, const std::string& pattern,
                                  std::uint16_t flags, MarkTable* marks) {
    FileOffset first = -1;
    // Going on from h + 1 and not from the end of the hit is what finds overlaps: "aa" in "aaaa"
    // gives 0, 1 and 2, and the search from 3 fails because 3 + 2 > 4.
    for (std::int64_t h = ref::SearchFile(bytes, 0, pattern, flags); h >= 0;
         h = ref::SearchFile(bytes, h + 1, pattern, flags)) {
        // Taken before AddMark and apart from it, so a full table cannot change the offset
        // returned.
        if (first < 0) first = h;
        AddMark(marks, h, static_cast<std::int32_t>(LF_FOUND));
    }
    return first;
}

TEST(MarkAll, MarksEveryOverlappingHit) {
    std::string path = scratch::WriteFile("aaaa.txt", "aaaa");
    Table table(kMarkCapacity);
    EXPECT_EQ(MarkAll(path, "aaaa", "aa", EXACT, &table.table), 0);
    using Held = std::vector<std::pair<FileOffset, std::int32_t>>;
    const auto found = static_cast<std::int32_t>(LF_FOUND);
    EXPECT_EQ(table.Held(), (Held{{0, found}, {1, found}, {2, found}}));
}

TEST(MarkAll, NoHitLeavesTheTableAlone) {
    std::string path = scratch::WriteFile("none.txt", "abcdef");
    Table table(kMarkCapacity);
    // One user mark beforehand, so that a table wrongly cleared would show as well as a mark
    // wrongly added.
    AddMark(&table.table, 2, static_cast<std::int32_t>(LF_MARKED));
    auto before = table.Held();
    EXPECT_EQ(MarkAll(path, "abcdef", "xyz", EXACT, &table.table), SR_NOT_FOUND);
    EXPECT_EQ(table.Held(), before);
}

TEST(MarkAll, AMissingFileGivesItsCode) {
    Table table(kMarkCapacity);
    // A length of 100 leaves room for the two-byte pattern, so the answer has to come from the
    // attempt to open.
    ViewedFile file = FileOf(scratch::Dir() + "/never-created", 100);
    EXPECT_EQ(MarkAllHits(&file, 2, reinterpret_cast<const unsigned char*>("ab"), EXACT,
                          &table.table),
              SR_OPEN_FAILED);
    EXPECT_EQ(table.table.count, 0);
}

TEST(MarkAll, AFullTableStillGivesTheFirstHit) {
    std::string bytes = std::string(50, '.') + "hit" + std::string(50, '.') + "hit";
    std::string path = scratch::WriteFile("full.txt", bytes);
    Table table(3);
    // The hits lie at 50 and at 50 + 3 + 50 = 103. Both already carry a user mark and the third
    // mark fills the table, so a found bit added to either would show in the comparison.
    for (FileOffset at : {1, 50, 103}) AddMark(&table.table, at, static_cast<std::int32_t>(LF_MARKED));
    auto before = table.Held();
    EXPECT_EQ(MarkAll(path, bytes, "hit", EXACT, &table.table), 50);
    EXPECT_EQ(table.Held(), before) << "a full table takes no bits, not even on a mark it holds";
}

// The one pass against one search per hit, over the same bytes: the same
// first hit, the same marks with the same bits, also when the table fills up
// on the way and when user marks sit on some of the hits.
TEST(MarkAll, OnePassEqualsOneSearchPerHit) {
    std::mt19937 rng(4242);
    int checked = 0, filled = 0;
    for (int round = 0; round < 160; ++round) {
        const int length = 1 + round % kPatternMax;
        std::string bytes(300 + rng() % 4000, '\0');
        const char* alphabet = round % 2 ? "aAb" : "aAbBcC \xE9\xC9";
        const size_t spread = std::strlen(alphabet);
        for (auto& c : bytes) c = alphabet[rng() % spread];
        // Cut from the bytes themselves, so each round has at least one hit.
        std::string pattern = bytes.substr(rng() % (bytes.size() - length), length);
        std::string path = scratch::WriteFile("mark-all.bin", bytes);
        for (std::uint16_t flags : {EXACT, FOLD}) {
            for (int capacity : {1, 4, 60, kMarkCapacity}) {
                Table fast(capacity), plain(capacity);
                for (int k = 0; k < capacity / 2; ++k) {
                    // Drawn once and used for both tables, which must start out equal. A capacity
                    // of 1 gets no user mark, since 1 / 2 is 0.
                    FileOffset at = static_cast<FileOffset>(rng() % bytes.size());
                    AddMark(&fast.table, at, static_cast<std::int32_t>(LF_MARKED));
                    AddMark(&plain.table, at, static_cast<std::int32_t>(LF_MARKED));
                }
                FileOffset want = MarkAllOneSearchPerHit(bytes, pattern, flags, &plain.table);
                ASSERT_EQ(MarkAll(path, bytes, pattern, flags, &fast.table), want)
                    << "round " << round << " capacity " << capacity;
                ASSERT_EQ(fast.Held(), plain.Held()) << "round " << round << " capacity " << capacity;
                ++checked;
                if (plain.table.count == capacity) ++filled;
            }
        }
    }
    // With 160 rounds, two flag sets and four capacities, checked is 1280, so more than 320 runs
    // must end with a full table.
    EXPECT_GT(filled, checked / 4) << "the table must fill up in many rounds";
    EXPECT_LT(filled, checked) << "and stay short of full in some";
}

}  // namespace
