// Find Previous against the forward scan: walking back from the end one hit
// at a time gives every forward match in reverse order; and Mark All that is
// stopped leaves the marks as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "search/reference.h"
#include "support/held.h"
#include "support/scratch.h"
#include "viewer/search/watched.h"

namespace {

// The zeroed struct and the copy of one byte less than the array leave the path terminated, and
// offset stays 0, the start of the file.
ViewedFile FileOf(const std::string& path, FileOffset length) {
    ViewedFile f{};
    std::strncpy(f.path, path.c_str(), sizeof f.path - 1);
    f.length = length;
    return f;
}

// Passes each hit back as the next upper bound. Hits must start strictly below that bound, so the
// offsets fall at each step and the loop ends. For "aa" in eight a's it gives 6, 5, 4, 3, 2, 1, 0,
// overlapping hits included. Not found and errors are both negative, and either one ends the walk.
std::vector<FileOffset> Backward(const ViewedFile& file, const std::string& pattern,
                                 std::uint16_t flags) {
    std::vector<FileOffset> hits;
    const auto* p = reinterpret_cast<const unsigned char*>(pattern.data());
    const auto n = static_cast<std::int32_t>(pattern.size());
    for (FileOffset h = SearchFileBackward(&file, file.length, n, p, flags, nullptr, nullptr);
         h >= 0; h = SearchFileBackward(&file, h, n, p, flags, nullptr, nullptr))
        hits.push_back(h);
    return hits;
}

// The name also serves as the scratch file's name, so it must be fit for one.
struct Case {
    const char* name;
    std::string bytes;
    std::string pattern;
    std::uint16_t flags;
};

// A short alphabet makes hits of a short pattern frequent, and the seed fixes the sequence. The
// alphabet must not be empty, or the distribution's range would run from 0 to -1.
std::string Noise(int size, const char* alphabet, unsigned seed) {
    std::mt19937 rng(seed);
    const auto n = static_cast<int>(std::strlen(alphabet));
    std::uniform_int_distribution<int> pick(0, n - 1);
    std::string s(static_cast<size_t>(size), ' ');
    for (char& c : s) c = alphabet[pick(rng)];
    return s;
}

// The expected hits come from ref::AllHits over the bytes in memory, not from the file, so reading
// by chunks has no part in them.
TEST(FindPrevious, ReverseOfTheForwardResults) {
    // Hits across the 256 KiB chunk boundaries, overlapping runs, folded case.
    std::string across(600000, '.');
    // 256 KiB is 262144, so a pattern written at 262143 or 524287 has one byte before a boundary
    // and four after it. The write at 262143 also overlays the end of the one at 262140 and leaves
    // "NEENEEDL": a broken start right before a true hit. The hits are therefore 5, 262143, 524287
    // and 599990.
    for (size_t at : {size_t{5}, size_t{262140}, size_t{262143}, size_t{524287}, size_t{599990}})
        across.replace(at, 5, "NEEDL");
    const Case kCases[] = {
        {"overlapping", "aaaaaaaa", "aa", SF_ACTIVE | SF_MATCH_CASE},
        {"at_both_ends", "xyz--xyz", "xyz", SF_ACTIVE | SF_MATCH_CASE},
        {"folded", Noise(70000, "aAbB", 3), "AbA", SF_ACTIVE},
        {"exact", Noise(70000, "aAbB", 4), "AbA", SF_ACTIVE | SF_MATCH_CASE},
        {"across_chunks", across, "NEEDL", SF_ACTIVE | SF_MATCH_CASE},
        {"none", "abcdef", "zz", SF_ACTIVE},
        {"longest_pattern", Noise(5000, "ab", 5), "abababababababababababababababab",
         SF_ACTIVE}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch::WriteFile(c.name, c.bytes);
        const ViewedFile file = FileOf(path, static_cast<FileOffset>(c.bytes.size()));
        std::vector<FileOffset> forward;
        for (std::int64_t h : ref::AllHits(c.bytes, 0, c.pattern, c.flags)) forward.push_back(h);
        // The reference lists hits in ascending order, while Backward gathers them from the end.
        std::reverse(forward.begin(), forward.end());
        EXPECT_EQ(Backward(file, c.pattern, c.flags), forward);
    }
}

// The hits are at 0, 3 and 6, and the given offset bounds where a hit starts, not where it ends.
// From 6 the answer is 3, since 6 itself is excluded; from 7 it is 6, though that hit's last byte
// is at 7. A pattern of length 0 is an error rather than not found.
TEST(FindPrevious, StartsBelowTheGivenOffsetOnly) {
    const std::string bytes = "ab ab ab";
    const std::string path = scratch::WriteFile("three.txt", bytes);
    const ViewedFile file = FileOf(path, 8);
    const auto* p = reinterpret_cast<const unsigned char*>("ab");
    EXPECT_EQ(SearchFileBackward(&file, 6, 2, p, SF_ACTIVE, nullptr, nullptr), 3);
    EXPECT_EQ(SearchFileBackward(&file, 7, 2, p, SF_ACTIVE, nullptr, nullptr), 6);
    EXPECT_EQ(SearchFileBackward(&file, 0, 2, p, SF_ACTIVE, nullptr, nullptr), SR_NOT_FOUND);
    EXPECT_EQ(SearchFileBackward(&file, 8, 0, p, SF_ACTIVE, nullptr, nullptr), SR_BAD_LENGTH);
}

// Progress callbacks for the watched searches: false cancels the search, true lets it go on. GoOn
// counts its calls in the int that context points to, so its context must not be null.
bool StopAtOnce(void*, FileOffset, FileOffset) { return false; }
bool GoOn(void* context, FileOffset, FileOffset) {
    ++*static_cast<int*>(context);
    return true;
}

// Two hits lie far apart, at 10 and at 2 MiB in a 3 MiB file, so progress calls fall between them.
// The same table goes through a cancelled pass and then a full one, which shows that the first
// left nothing behind.
TEST(WatchedSearch, StoppedMarkAllLeavesTheMarksAsTheyWere) {
    std::string bytes(3 << 20, 'x');
    bytes.replace(10, 3, "hit");
    bytes.replace(2 << 20, 3, "hit");
    const std::string path = scratch::WriteFile("marks.txt", bytes);
    const ViewedFile file = FileOf(path, static_cast<FileOffset>(bytes.size()));
    held::Marks table(kMarkCapacity);
    // A user's mark away from any hit; it must survive both passes with its own bit alone.
    AddMark(&table.table, 5, static_cast<std::int32_t>(LF_MARKED));
    const auto before = table.Held();
    const auto* p = reinterpret_cast<const unsigned char*>("hit");
    EXPECT_EQ(MarkAllHitsWatched(&file, 3, p, SF_ACTIVE, &table.table, StopAtOnce, nullptr),
              SR_CANCELLED);
    EXPECT_EQ(table.Held(), before);
    int calls = 0;
    // A finished pass returns the offset of the first hit, not the number of hits.
    EXPECT_EQ(MarkAllHitsWatched(&file, 3, p, SF_ACTIVE, &table.table, GoOn, &calls), 10);
    EXPECT_GT(calls, 0);
    const auto found = static_cast<std::int32_t>(LF_FOUND);
    using Held = std::vector<std::pair<FileOffset, std::int32_t>>;
    // The marks stand in ascending order of offset, with found marks added beside the user's.
    EXPECT_EQ(table.Held(),
              (Held{{5, static_cast<std::int32_t>(LF_MARKED)}, {10, found}, {2 << 20, found}}));
    EXPECT_EQ(SearchFileWatched(&file, 3, p, SF_ACTIVE, StopAtOnce, nullptr), 10)
        << "a hit in the first chunk comes before the first progress call";
    ViewedFile later = file;
    // Starting at 11 steps past the hit at 10. The next one is at 2 MiB, so a progress call comes
    // first and can cancel the search.
    later.offset = 11;
    EXPECT_EQ(SearchFileWatched(&later, 3, p, SF_ACTIVE, StopAtOnce, nullptr), SR_CANCELLED);
    EXPECT_EQ(SearchFileWatched(&later, 3, p, SF_ACTIVE, GoOn, &calls), 2 << 20);
}

// A full table: the pass names the first hit it left unmarked, and only
// when there is one.
TEST(WatchedSearch, MarkAllNamesTheFirstHitAFullTableRefused) {
    std::string bytes(400, '.');
    for (int at : {10, 100, 200, 300}) bytes.replace(static_cast<size_t>(at), 3, "hit");
    const std::string path = scratch::WriteFile("full-marks.txt", bytes);
    const ViewedFile file = FileOf(path, static_cast<FileOffset>(bytes.size()));
    const auto* p = reinterpret_cast<const unsigned char*>("hit");
    // dropped is the offset expected back, -1 when no hit was refused, and count is the table's
    // final size with the user marks included. With room for two, the hits at 10 and 100 fill the
    // table and 200 is the first refused. With a user mark at 200 and room for three, 10 and 100
    // take the free places, and 200 is still named although its entry exists.
    struct Case {
        const char* name;
        int capacity;
        std::vector<FileOffset> userMarks;
        FileOffset dropped;
        int count;
    } cases[] = {
        {"room for every hit", 4, {}, -1, 4},
        {"room for two", 2, {}, 200, 2},
        {"full before the pass", 2, {50, 60}, 10, 2},
        {"a user mark on the third hit takes no hit bit", 3, {200}, 200, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        held::Marks table(c.capacity);
        for (FileOffset at : c.userMarks) AddMark(&table.table, at, static_cast<std::int32_t>(LF_MARKED));
        // Neither an offset nor the -1 for nothing refused, so each row proves that the pass
        // writes a value.
        FileOffset dropped = -7;
        // A full table is no error: the result stays at or above 0, and only dropped tells that
        // marks are missing.
        EXPECT_GE(MarkAllHitsWatched(&file, 3, p, SF_ACTIVE, &table.table, nullptr, nullptr, &dropped), 0);
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(table.table.count, c.count);
    }
}

}  // namespace
