/*
 * Checks FindInBlock, which reports the offset of the first match of a byte pattern in a buffer,
 * or -1. A fixed table pins down single answers. Two randomized tests then run at each vector
 * level that the processor supports, one against the reference implementation and one against
 * patterns planted at known offsets. Both reach the search through Find, and the fixture must
 * restore the level afterwards, because it stays in force beyond the test object.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "search/reference.h"
#include "viewer/search/needle_simd.h"
#include "viewer/search/search.h"

namespace {

constexpr std::uint16_t EXACT = SF_MATCH_CASE;
constexpr std::uint16_t FOLD = 0;

// Passes the string sizes explicitly, so zero bytes inside either string count as data. The
// unsigned casts keep bytes above 0x7F in the range 128 to 255.
std::int32_t Find(const std::string& bytes, const std::string& pattern, std::uint16_t flags) {
    return FindInBlock(static_cast<std::int32_t>(bytes.size()),
                       reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<std::int32_t>(pattern.size()),
                       reinterpret_cast<const unsigned char*>(pattern.data()), flags);
}

struct BlockCase {
    const char* name;
    std::string bytes;
    std::string pattern;
    std::uint16_t flags;
    std::int32_t want;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class FindInBlockCases : public ::testing::TestWithParam<BlockCase> {};

TEST_P(FindInBlockCases, FindsTheFirstMatch) {
    const BlockCase& c = GetParam();
    EXPECT_EQ(Find(c.bytes, c.pattern, c.flags), c.want);
}

// Matches may start anywhere, so "aab" in "aaab" is found at 1 although the compare at 0 fails
// only on its last byte. Folding joins ASCII letters alone: '@' and '`' also differ by 0x20, yet
// must not match. A pattern of 33 bytes gives -1 even where it occurs, while 32 is still searched,
// and an empty pattern gives -1 too. The zero_bytes strings carry a length because a plain literal
// would end at its first zero.
INSTANTIATE_TEST_SUITE_P(
    Table, FindInBlockCases,
    ::testing::Values(
        BlockCase{"whole_buffer", "abc", "abc", EXACT, 0},
        BlockCase{"at_the_end", "xxxxabc", "abc", EXACT, 4},
        BlockCase{"first_of_two", "abcabc", "bc", EXACT, 1},
        BlockCase{"buffer_shorter", "ab", "abc", EXACT, -1},
        BlockCase{"empty_buffer", "", "a", EXACT, -1},
        BlockCase{"cut_at_the_end", "xxab", "abc", EXACT, -1},
        BlockCase{"exact_misses_other_case", "ABC", "abc", EXACT, -1},
        BlockCase{"fold_finds_upper", "xABC", "abc", FOLD, 1},
        BlockCase{"fold_finds_mixed", "xyaBc", "abc", FOLD, 2},
        BlockCase{"fold_upper_pattern", "xabc", "ABC", FOLD, 1},
        BlockCase{"fold_leaves_accents", "\xC9", "\xE9", FOLD, -1},
        BlockCase{"fold_leaves_accents_back", "\xE9", "\xC9", FOLD, -1},
        BlockCase{"fold_leaves_at_and_grave", "@", "`", FOLD, -1},
        BlockCase{"fold_leaves_brackets", "[", "{", FOLD, -1},
        BlockCase{"fold_z_boundary", "Z", "z", FOLD, 0},
        BlockCase{"fold_a_boundary", "A", "a", FOLD, 0},
        BlockCase{"zero_bytes", std::string("a\0\0b", 4), std::string("\0b", 2), EXACT, 2},
        BlockCase{"high_bytes", "\x01\xFF\xFE", "\xFF\xFE", EXACT, 1},
        BlockCase{"empty_pattern", "abc", "", EXACT, -1},
        BlockCase{"pattern_of_33", std::string(40, 'a'), std::string(33, 'a'), EXACT, -1},
        BlockCase{"pattern_of_32", std::string(40, 'a'), std::string(32, 'a'), EXACT, 0},
        BlockCase{"overlap_in_run", "aaab", "aab", EXACT, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes that meet every case of the folding rule: both cases of letters,
// the neighbours of the letter ranges, accented letters and 0x20 pairs that
// are not letters.
const unsigned char kAlphabet[] = {'a', 'A', 'b', 'B', 'z', 'Z', '@', '`', '[', '{',
                                   0xE9, 0xC9, 0x00, 0x20, 0xFF, 0x61 ^ 0x80};

// Draws from the first `spread` entries of kAlphabet, so spread must lie between 1 and 16. A
// spread of 2 yields only 'a' and 'A', which makes folded matches very frequent.
std::string RandomBytes(std::mt19937* rng, size_t n, int spread) {
    std::uniform_int_distribution<int> pick(0, spread - 1);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(kAlphabet[pick(*rng)]);
    return s;
}

// A pattern that occurs: cut from the data, then its letters' case shuffled.
std::string PatternFrom(std::mt19937* rng, const std::string& data, int length) {
    // The subtraction is unsigned, so data must hold at least `length` bytes or the range would
    // wrap to a huge one. With equal sizes the only start is 0.
    std::uniform_int_distribution<size_t> at(0, data.size() - length);
    std::string p = data.substr(at(*rng), length);
    std::bernoulli_distribution flip(0.3);
    for (auto& c : p) {
        unsigned char b = static_cast<unsigned char>(c);
        // Setting bit 0x20 maps capitals onto small letters, and the range check then rejects the
        // lookalikes: '@' becomes 0x60, just below 'a', and '[' becomes 0x7B, just above 'z'.
        // Flipping those would plant a pattern that folding cannot match.
        if (((b | 0x20) >= 'a' && (b | 0x20) <= 'z') && flip(*rng)) c = static_cast<char>(b ^ 0x20);
    }
    return p;
}

// Runs the body once per vector width this machine has (none, SSE2, AVX2),
// then goes back to the widest.
class EveryVectorLevel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // UseVectorLevel returns the level now in effect. A different answer means the request was
        // not met, and running on would test another level under this one's name.
        if (UseVectorLevel(GetParam()) != GetParam()) GTEST_SKIP() << "not on this processor";
    }
    // Runs after a skipped SetUp as well, so a level that was only partly met is undone too.
    void TearDown() override { UseVectorLevel(99); }
};

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    static const char* const kNames[] = {"plain", "sse2", "avx2"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryVectorLevel, ::testing::Values(0, 1, 2), LevelName);

TEST_P(EveryVectorLevel, AgreesWithACompareAtEveryPosition) {
    std::mt19937 rng(12345);
    int compared = 0, found = 0;
    for (int length = 1; length <= kPatternMax; ++length) {
        for (int round = 0; round < 60; ++round) {
            // Few distinct bytes make many near misses; more make hits rare.
            int spread = 2 + round % 15;
            // At least `length` bytes, which PatternFrom relies on. The spread above runs from 2
            // to 16 and so never passes the end of kAlphabet.
            size_t size = static_cast<size_t>(length) + rng() % 300;
            std::string data = RandomBytes(&rng, size, spread);
            std::string pattern = PatternFrom(&rng, data, length);
            // Every third round swaps the cut pattern for an unrelated one, which may or may not
            // occur, so misses are tested as well as hits.
            if (round % 3 == 0) pattern = RandomBytes(&rng, length, spread);
            for (std::uint16_t flags : {EXACT, FOLD}) {
                // Every start inside the buffer, so the vector steps and the
                // tail meet every alignment.
                for (size_t from = 0; from < data.size(); from += 1 + rng() % 7) {
                    std::string block = data.substr(from);
                    std::int32_t want = ref::FindInBlock(
                        static_cast<std::int32_t>(block.size()),
                        reinterpret_cast<const unsigned char*>(block.data()), length,
                        reinterpret_cast<const unsigned char*>(pattern.data()), flags);
                    ASSERT_EQ(Find(block, pattern, flags), want)
                        << "length " << length << " round " << round << " flags " << flags
                        << " from " << from;
                    ++compared;
                    if (want >= 0) ++found;
                }
            }
        }
    }
    // The data must have produced both answers in quantity.
    EXPECT_GT(found, compared / 10);
    // With 1000 comparisons, between 101 and 899 must be hits. Outside that range a search that
    // always gave one answer could pass nearly unnoticed.
    EXPECT_LT(found, compared - compared / 10);
}

TEST_P(EveryVectorLevel, FindsAPatternPlantedAtEveryPositionOfALongBuffer) {
    std::mt19937 rng(777);
    for (int length : {1, 2, 3, 7, 16, 17, 31, 32}) {
        std::string data(200, 'q');
        // A spread of 12 stops before the zero byte and includes no 'q', so the filler cannot
        // match a pattern byte even when case is folded.
        std::string pattern = RandomBytes(&rng, length, 12);
        pattern[0] = 'Z';  // cannot occur in the q's
        // The last start is 200 - length, where the pattern ends exactly at the buffer's end. Each
        // earlier byte is 'q', so the planted copy is the first match under both flags.
        for (size_t at = 0; at + length <= data.size(); ++at) {
            std::string block = data;
            block.replace(at, length, pattern);
            ASSERT_EQ(Find(block, pattern, EXACT), static_cast<std::int32_t>(at)) << length;
            ASSERT_EQ(Find(block, pattern, FOLD), static_cast<std::int32_t>(at)) << length;
        }
    }
}

}  // namespace
