/*
 * Checks SearchFile, which gives the first match at or after a file's offset or a negative code,
 * and ScanFile, which hands each match to a callback. Fixed cases, refusals and changed files come
 * first, then random texts and matches planted on chunk boundaries, compared with the plain search
 * in ref. The path, offset and length go in through a ViewedFile built by hand, so a test can
 * claim a length that differs from the disk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "search/reference.h"
#include "support/scratch.h"
#include "viewer/search/scan_file.h"
#include "viewer/search/search.h"

namespace {

constexpr std::uint16_t EXACT = SF_ACTIVE | SF_MATCH_CASE;
constexpr std::uint16_t FOLD = SF_ACTIVE;

// Nothing is checked against the disk: a missing file, a negative offset or a wrong length goes
// through as given, and several tests depend on that.
ViewedFile FileAt(const std::string& path, FileOffset offset, FileOffset length) {
    ViewedFile f{};
    std::strncpy(f.path, path.c_str(), sizeof f.path - 1);
    f.offset = offset;
    f.length = length;
    return f;
}

FileOffset Search(const ViewedFile& file, const std::string& pattern, std::uint16_t flags) {
    return SearchFile(&file, static_cast<std::int32_t>(pattern.size()),
                      reinterpret_cast<const unsigned char*>(pattern.data()), flags);
}

// The text is 22 characters long and holds no a, b, c, n, q, w, x, y or z and no capitals.
// Patterns with such letters can therefore match only where a test puts them.
std::string Filler(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = "lorem ipsum dolor sit\n"[i % 22];
    return s;
}

// Overwrites as many bytes as `part` has, so the total length and all later offsets stay as they
// were.
std::string With(std::string bytes, size_t at, const std::string& part) {
    return bytes.replace(at, part.size(), part);
}

// `want` is an offset from the start of the file, not from `start`, or a negative code. `name`
// becomes both the file name and the test name, so it must be unique and made of letters, digits
// and underscores.
struct FileCase {
    const char* name;
    std::string bytes;
    FileOffset start;
    std::string pattern;
    std::uint16_t flags;
    FileOffset want;
};

// GoogleTest finds this by argument type and prints the name in place of the struct's raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class SearchFileCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(SearchFileCases, GivesTheFirstMatchAtOrAfterTheStart) {
    const FileCase& c = GetParam();
    std::string path = scratch::WriteFile(std::string(c.name) + ".txt", c.bytes);
    ViewedFile file = FileAt(path, c.start, static_cast<FileOffset>(c.bytes.size()));
    // Kept to show that a search leaves the offset and the known length as they were; moving on to
    // the hit is left to the caller.
    const ViewedFile before = file;

    EXPECT_EQ(Search(file, c.pattern, c.flags), c.want);
    EXPECT_EQ(ref::SearchFile(c.bytes, c.start, c.pattern, c.flags), c.want)
        << "the plain search must agree with the table";
    EXPECT_EQ(file.offset, before.offset);
    EXPECT_EQ(file.length, before.length);
}

// In straddles_32760 the pattern covers 32757 to 32762, and the plain search's first read ends at
// 32760. Its second read starts at 32760 - 6 + 1 = 32755, so it sees the pattern whole. The two
// empty patterns fix the order of the checks: from 4 in a 3-byte file the answer is -1, because
// too few bytes left is tested before the pattern's length; from 0 it is -2.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchFileCases,
    ::testing::Values(
        FileCase{"file_is_the_pattern", "abc", 0, "abc", EXACT, 0},
        FileCase{"at_the_end_from_its_offset", Filler(97) + "abc", 97, "abc", EXACT, 97},
        FileCase{"straddles_32760", With(Filler(100000), 32757, "NEEDLE"), 0, "NEEDLE", EXACT,
                 32757},
        FileCase{"straddles_32760_folded", With(Filler(100000), 32755, "NeEdLe"), 0, "needle",
                 FOLD, 32755},
        FileCase{"fold_finds_upper", Filler(50) + "ABC", 0, "abc", FOLD, 50},
        FileCase{"fold_finds_mixed", Filler(50) + "aBc", 0, "abc", FOLD, 50},
        FileCase{"exact_misses_other_case", Filler(50) + "ABC", 0, "abc", EXACT, -1},
        FileCase{"accents_keep_their_case", Filler(50) + "\xC9", 0, "\xE9", FOLD, -1},
        FileCase{"start_after_a_hit", "abcabc", 1, "abc", EXACT, 3},
        FileCase{"hit_ending_at_the_last_byte_then_next", "xxabc", 3, "abc", EXACT, -1},
        FileCase{"fewer_bytes_left_than_the_pattern", "abcab", 3, "abc", EXACT, -1},
        FileCase{"start_past_the_end", "abc", 10, "abc", EXACT, -1},
        FileCase{"not_there", Filler(70000), 0, "zebra", EXACT, -1},
        FileCase{"empty_pattern", "abc", 0, "", EXACT, -2},
        FileCase{"empty_pattern_past_the_end", "abc", 4, "", EXACT, -1},
        FileCase{"empty_file", "", 0, "a", EXACT, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Both patterns would match at 0 in a file of 100 equal letters, so only the length limit can tell
// them apart.
TEST(SearchFileRefusals, APatternOf33BytesIsRefused) {
    std::string path = scratch::WriteFile("long-pattern.txt", std::string(100, 'a'));
    EXPECT_EQ(Search(FileAt(path, 0, 100), std::string(33, 'a'), EXACT), SR_BAD_LENGTH);
    EXPECT_EQ(Search(FileAt(path, 0, 100), std::string(32, 'a'), EXACT), 0);
}

TEST(SearchFileRefusals, TooFewBytesLeftIsAnsweredWithoutOpeningTheFile) {
    // A missing file would give SR_OPEN_FAILED if it were opened.
    ViewedFile file = FileAt(scratch::Dir() + "/never-created", 98, 100);
    // 98 + 3 is 101, one more than the known length, so the offset and the length settle the
    // answer alone.
    EXPECT_EQ(Search(file, "abc", EXACT), SR_NOT_FOUND);
}

TEST(SearchFileRefusals, AMissingFileCannotBeOpened) {
    ViewedFile file = FileAt(scratch::Dir() + "/never-created", 0, 100);
    // Here 100 bytes are claimed from offset 0, so the length check passes and the open is
    // reached.
    EXPECT_EQ(Search(file, "abc", EXACT), SR_OPEN_FAILED);
    EXPECT_EQ(SearchErrorText(SR_OPEN_FAILED), nullptr) << "no message for a failed open";
}

TEST(SearchFileRefusals, AFileThatVanishesBetweenSearchesGivesNoMatch) {
    std::string path = scratch::WriteFile("vanishes.txt", Filler(1000) + "abc");
    ViewedFile file = FileAt(path, 0, 1003);
    ASSERT_EQ(Search(file, "abc", EXACT), 1000);
    scratch::Remove(path);
    // The same ViewedFile found its match just before; the failure now shows that each search
    // opens the file anew.
    EXPECT_EQ(Search(file, "abc", EXACT), SR_OPEN_FAILED);
}

TEST(SearchFileRefusals, AStartBeforeTheFileCannotBePositioned) {
    std::string path = scratch::WriteFile("negative.txt", "abcdef");
    // -4 + 3 is within the known length of 6, so the check for too few bytes lets it pass and the
    // failure comes from the seek. In the second call, length minus offset would be 6 + INT64_MAX,
    // which an int64 cannot hold.
    EXPECT_EQ(Search(FileAt(path, -4, 6), "abc", EXACT), SR_SEEK_FAILED);
    // Far below: the distance to the end must not overflow.
    EXPECT_EQ(Search(FileAt(path, INT64_MIN + 1, 6), "abc", EXACT), SR_SEEK_FAILED);
}

TEST(SearchFileErrors, OnlyTheMemoryFailureHasAMessage) {
    EXPECT_STREQ(SearchErrorText(SR_NO_MEMORY), "Cannot allocate memory for search buffer");
    // 0 and 5 are ordinary hits: the function can be given any search result, and a null means
    // there is nothing to show.
    for (FileOffset r : {FileOffset{0}, FileOffset{5}, SR_NOT_FOUND, SR_BAD_LENGTH,
                         SR_OPEN_FAILED, SR_SEEK_FAILED, SR_READ_FAILED})
        EXPECT_EQ(SearchErrorText(r), nullptr) << r;
}

// The known length is what the window has seen; bytes added since are not
// searched, whatever the chunk size.
TEST(SearchFileKnownLength, AFileThatGrewIsSearchedToTheKnownLength) {
    // "abc" covers 5000 to 5002 and "xyz" starts at 5103. A known length of 5003 just takes in
    // "abc", 5002 cuts off its last letter, and 5102 ends before "xyz".
    std::string bytes = Filler(5000) + "abc" + Filler(100) + "xyz";
    std::string path = scratch::WriteFile("grew.txt", bytes);
    EXPECT_EQ(Search(FileAt(path, 0, 5003), "abc", EXACT), 5000) << "ends at the known length";
    EXPECT_EQ(Search(FileAt(path, 0, 5002), "abc", EXACT), -1) << "ends beyond it";
    // The smallest chunk is just one pattern long; the largest is bigger than the whole file, so a
    // read not held to the known length would bring in "xyz".
    for (std::int32_t chunk : {3, 64, 4096, 1 << 20}) {
        ViewedFile file = FileAt(path, 0, 5102);
        FileOffset hits = 0;
        // The comma counts the hit first and then gives true, which lets the scan go on.
        auto count = [](void* c, FileOffset) { return ++*static_cast<FileOffset*>(c), true; };
        // The status is 0 although nothing matched: unlike SearchFile, a scan that ends normally
        // reports no hit only by never calling back.
        EXPECT_EQ(ScanFile(&file, 3, reinterpret_cast<const unsigned char*>("xyz"), EXACT,
                           chunk, count, &hits),
                  0);
        EXPECT_EQ(hits, 0) << "chunk " << chunk;
    }
}

TEST(SearchFileKnownLength, AFileThatShrankEndsTheSearchEarly) {
    // The file ends with the first two letters of the pattern while 900000 bytes are claimed. A
    // scan that compared bytes beyond those really read could complete "abc" from old buffer
    // content.
    const std::string bytes = Filler(3000) + "ab";
    std::string path = scratch::WriteFile("shrank.txt", bytes);
    for (std::int32_t chunk : {3, 5, 100, 1 << 20}) {
        ViewedFile file = FileAt(path, 0, 900000);
        FileOffset hits = 0;
        auto count = [](void* c, FileOffset) { return ++*static_cast<FileOffset*>(c), true; };
        EXPECT_EQ(ScanFile(&file, 3, reinterpret_cast<const unsigned char*>("abc"), EXACT,
                           chunk, count, &hits),
                  0)
            << "chunk " << chunk;
        EXPECT_EQ(hits, 0);
    }
    // The "ab" at the end has no newline after it on disk, so this must fail too. The next search
    // shows that a length claimed too large does not hide real matches: "r sit" is found at 16, in
    // the first line of the filler.
    EXPECT_EQ(Search(FileAt(path, 0, 900000), "ab\n", EXACT), -1);
    EXPECT_EQ(Search(FileAt(path, 0, 900000), "r sit", EXACT),
              static_cast<FileOffset>(bytes.find("r sit")));
}

// Every match, in order, as a compare at every position finds them.
std::vector<FileOffset> Scan(const std::string& path, FileOffset start, FileOffset length,
                             const std::string& pattern, std::uint16_t flags,
                             std::int32_t chunk) {
    std::vector<FileOffset> hits;
    ViewedFile file = FileAt(path, start, length);
    // The lambda captures nothing and reaches the vector through the void pointer handed to
    // ScanFile with it, so `hits` has to outlive the call.
    auto keep = [](void* c, FileOffset h) {
        static_cast<std::vector<FileOffset>*>(c)->push_back(h);
        return true;
    };
    FileOffset status = ScanFile(&file, static_cast<std::int32_t>(pattern.size()),
                                 reinterpret_cast<const unsigned char*>(pattern.data()), flags,
                                 chunk, keep, &hits);
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns a vector.
    EXPECT_EQ(status, 0);
    return hits;
}

// The generator comes by pointer so that successive calls go on with one sequence and do not
// repeat the same text.
std::string RandomText(std::mt19937* rng, size_t n, const std::string& alphabet) {
    std::string s(n, '\0');
    for (auto& c : s) c = alphabet[(*rng)() % alphabet.size()];
    return s;
}

TEST(SearchFileRandom, EveryChunkSizeFindsWhatThePlainSearchFinds) {
    std::mt19937 rng(2024);
    const std::string alphabet = std::string("aAbB@`\xE9\xC9 ") + '\0';
    int files = 0, totalHits = 0;
    for (int length = 1; length <= kPatternMax; ++length) {
        for (int round = 0; round < 4; ++round, ++files) {
            // Round 0 draws from "aA", round 1 adds "bB", round 2 adds "@`" and round 3 adds the
            // bytes E9 and C9. Each pair is 0x20 apart, but only the ASCII letters may fold, so a
            // fold that set that bit on other bytes would give false hits.
            std::string bytes = RandomText(&rng, 200 + rng() % 3000, alphabet.substr(0, 2 + round * 2));
            std::string path = scratch::WriteFile("random.bin", bytes);
            // The pattern is known to occur in the file, though its only match may lie before
            // `start`; then the expected list is empty.
            std::string pattern = bytes.substr(rng() % (bytes.size() - length), length);
            FileOffset start = rng() % 50;
            for (std::uint16_t flags : {EXACT, FOLD}) {
                std::vector<std::int64_t> want = ref::AllHits(bytes, start, pattern, flags);
                totalHits += static_cast<int>(want.size());
                // A chunk of 1 is shorter than all patterns but the one-byte ones, and length + 1
                // leaves hardly any room beyond one match. The hits must be the same at each size.
                for (std::int32_t chunk : {1, length + 1, 2 * length, 64, 1000, kSearchChunk}) {
                    ASSERT_EQ(Scan(path, start, static_cast<FileOffset>(bytes.size()), pattern,
                                   flags, chunk),
                              want)
                        << "length " << length << " chunk " << chunk << " flags " << flags;
                }
                ASSERT_EQ(Search(FileAt(path, start, static_cast<FileOffset>(bytes.size())),
                                 pattern, flags),
                          want.empty() ? -1 : want.front());
            }
        }
    }
    EXPECT_GT(totalHits, files) << "the data must hold matches";
}

// Matches planted across the boundaries of the production chunks, where the
// carried bytes have to complete them.
TEST(SearchFileRandom, MatchesAcrossTheBoundariesOfTheRealChunks) {
    std::mt19937 rng(99);
    // Three chunks and a rest, so that both boundaries tested have data after them.
    const std::string filler = Filler(3 * static_cast<size_t>(kSearchChunk) + 777);
    std::string path;
    for (int length : {1, 2, 5, 12, 31, 32}) {
        std::string pattern = RandomText(&rng, length, "QWXZ");
        // Read k ends at k * kSearchChunk - (k - 1) * (length - 1); a match
        // starting `before` bytes ahead of that straddles it when
        // 0 < before < length.
        for (int k = 1; k <= 2; ++k) {
            // At 0 the match starts right on the boundary and at `length` it ends there; the
            // values between split it at each possible place.
            for (int before = 0; before <= length; ++before) {
                std::string bytes = filler;
                // For length 5, k 2 and before 3 this is 2 * kSearchChunk - 4 - 3: three bytes lie
                // in the second read and two beyond its end.
                const FileOffset at = static_cast<FileOffset>(k) * kSearchChunk -
                                      (k - 1) * (length - 1) - before;
                bytes.replace(static_cast<size_t>(at), pattern.size(), pattern);
                path = scratch::WriteFile("boundary.bin", bytes);
                const ViewedFile file = FileAt(path, 0, static_cast<FileOffset>(bytes.size()));
                std::int64_t want = ref::SearchFile(bytes, 0, pattern, EXACT);
                // Checks the setup itself: the planted copy has to be the first match, or the
                // comparison below would test some other place.
                ASSERT_EQ(want, at);
                ASSERT_EQ(Search(file, pattern, EXACT), want)
                    << "length " << length << " chunk " << k << " before " << before;
                ASSERT_EQ(Search(file, pattern, FOLD), ref::SearchFile(bytes, 0, pattern, FOLD));
            }
        }
    }
}

TEST(SearchFileLarge, APatternNearTheEndOfAn8GiBSparseFileIsFound) {
    // 8 GiB is 2^33, so the match offset, 8589934492, does not fit in 32 bits; an offset cut short
    // on the way would give a wrong answer. The braces make the shift a 64-bit one.
    const std::int64_t length = std::int64_t{8} << 30;
    const std::int64_t at = length - 100;
    std::string path = scratch::SparseFile("sparse-8g.bin", length, at, "Kaldo-Needle");
    EXPECT_EQ(Search(FileAt(path, 0, length), "Kaldo-Needle", EXACT), at);
    // The first read of the holes is what costs; from near the end it is quick.
    EXPECT_EQ(Search(FileAt(path, at - 70000, length), "kALDO-nEEDLE", FOLD), at);
    // 99 bytes are left from here, more than the 12 of the pattern, so the end really is searched
    // and not refused for lack of room.
    EXPECT_EQ(Search(FileAt(path, at + 1, length), "Kaldo-Needle", EXACT), -1);
    scratch::Remove(path);
}

}  // namespace
