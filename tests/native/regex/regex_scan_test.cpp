// The regular-expression scan on its own: compile errors, the match
// limits, line ends, the windows of an over-long line and their bound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "regex/regex_files.h"
#include "support/scratch.h"

namespace {

using regexfiles::Match;
using regexfiles::Scan;

TEST(RegexCompile, BadPatternGivesMessageAndOffset) {
    RegexCompileError error{};
    RegexHandle code = CompileRegex("ab(c", 4, RX_MATCH_CASE, &error);
    EXPECT_FALSE(code);
    EXPECT_NE(std::strstr(error.message, "missing closing parenthesis"), nullptr) << error.message;
    EXPECT_EQ(error.offset, 4);

    code = CompileRegex("a[z-a]", 6, 0, &error);
    EXPECT_FALSE(code);
    EXPECT_NE(std::strstr(error.message, "range out of order"), nullptr) << error.message;
    EXPECT_EQ(error.offset, 4);
}

TEST(RegexCompile, GoodPatternCompiles) {
    RegexCompileError error{};
    RegexHandle code = CompileRegex("\\p{Greek}+", 10, RX_UTF8, &error);
    ASSERT_TRUE(code);
    // Either way it matches; the JIT is there on this platform.
    EXPECT_TRUE(RegexUsesJit(code.get()));
}

TEST(RegexScan, CaseFlag) {
    const std::string path = scratch::WriteFile("case.txt", "Abc abc ABC\n");
    FileOffset status;
    EXPECT_EQ(Scan(path, "abc", RX_MATCH_CASE, kRegexScan, &status),
              (std::vector<Match>{{4, 3}}));
    EXPECT_EQ(Scan(path, "abc", 0, kRegexScan, &status),
              (std::vector<Match>{{0, 3}, {4, 3}, {8, 3}}));
}

TEST(RegexScan, EveryKindOfLineEndEndsALine) {
    // CR, LF, CR LF and LF CR each end one line; CR CR and LF LF two.
    const std::string bytes = "ab\rab\nab\r\nab\n\rab\r\rab\n\nab";
    const std::string path = scratch::WriteFile("ends.txt", bytes);
    FileOffset status;
    EXPECT_EQ(Scan(path, "^ab$", RX_MATCH_CASE, kRegexScan, &status),
              (std::vector<Match>{{0, 2}, {3, 2}, {6, 2}, {10, 2}, {14, 2}, {18, 2}, {22, 2}}));
    EXPECT_EQ(status, 0);
    // The empty lines between CR CR and LF LF are lines; within a pair none.
    EXPECT_EQ(Scan(path, "^$", RX_MATCH_CASE, kRegexScan, &status),
              (std::vector<Match>{{17, 0}, {21, 0}}));
}

TEST(RegexScan, NoMatchCrossesALineEnd) {
    const std::string bytes = "a\r\nb a\nb a\n\rb a\rb a\tb a b";
    const std::string path = scratch::WriteFile("cross.txt", bytes);
    FileOffset status;
    EXPECT_EQ(Scan(path, "a\\s+b", RX_MATCH_CASE, kRegexScan, &status),
              (std::vector<Match>{{18, 3}, {22, 3}}));
    EXPECT_EQ(Scan(path, "a[^x]*b", RX_MATCH_CASE, kRegexScan, &status),
              (std::vector<Match>{{18, 7}}));
    EXPECT_EQ(Scan(path, "a.b", RX_MATCH_CASE | RX_UTF8, kRegexScan, &status),
              (std::vector<Match>{{18, 3}, {22, 3}}));
    EXPECT_EQ(Scan(path, "(?s)a.b", RX_MATCH_CASE, kRegexScan, &status),
              (std::vector<Match>{{18, 3}, {22, 3}}));
}

TEST(RegexScan, LineEndPairAcrossTheBlockSeam) {
    // With a block of 16, the CR of "...\r\n" is a block's last byte: the LF
    // must not start an empty line.
    const std::string bytes = std::string(14, 'x') + "\r\n" + std::string(14, 'y') + "\n\r" + "z";
    const std::string path = scratch::WriteFile("seam-pair.txt", bytes);
    for (std::int32_t block = 13; block <= 20; ++block) {
        FileOffset status;
        SCOPED_TRACE(block);
        EXPECT_EQ(Scan(path, "^", RX_MATCH_CASE, {block, 4, 2}, &status),
                  (std::vector<Match>{{0, 0}, {16, 0}, {32, 0}}));
        EXPECT_EQ(status, 0);
    }
}

TEST(RegexScan, StartsAtTheOffsetAsALineStart) {
    const std::string path = scratch::WriteFile("from.txt", "abc abc\nabc\n");
    FileOffset status;
    EXPECT_EQ(Scan(path, "^abc", RX_MATCH_CASE, kRegexScan, &status, 4),
              (std::vector<Match>{{4, 3}, {8, 3}}));
}

TEST(RegexScan, VisitorStops) {
    const std::string path = scratch::WriteFile("stop.txt", "a a a a\n");
    RegexCompileError error{};
    RegexHandle code = CompileRegex("a", 1, RX_MATCH_CASE, &error);
    ASSERT_TRUE(code);
    ViewedFile file{0, 8, {}};
    std::strcpy(file.path, path.c_str());
    int seen = 0;
    const FileOffset status = RegexForEachMatch(
        code.get(), &file,
        [](void* c, FileOffset, std::int64_t) { return ++*static_cast<int*>(c) < 2; }, &seen,
        nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen, 2);
}

TEST(RegexScan, ExplosivePatternStopsWithTheLineOffset) {
    // PCRE2 answers "(a+)+b" on a line of a's alone at once (no 'b' to be
    // had); a 'b' later on the line makes it try, and explode.
    const std::string bytes = "ok\n" + std::string(50000, 'a') + "!b\nlast\n";
    const std::string path = scratch::WriteFile("boom.txt", bytes);
    RegexCompileError error{};
    RegexHandle code = CompileRegex("(a+)+b", 6, RX_MATCH_CASE, &error);
    ASSERT_TRUE(code);
    ViewedFile file{0, static_cast<FileOffset>(bytes.size()), {}};
    std::strcpy(file.path, path.c_str());
    RegexFailure failure{};
    const auto begin = std::chrono::steady_clock::now();
    const FileOffset status = RegexForEachMatch(
        code.get(), &file, [](void*, FileOffset, std::int64_t) { return true; }, nullptr,
        &failure);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin);
    EXPECT_EQ(status, RX_LIMIT);
    EXPECT_EQ(failure.line, 3);
    EXPECT_NE(std::strstr(failure.message, "limit"), nullptr) << failure.message;
    EXPECT_LT(seconds.count(), 20.0);

    // The line of a's alone: no match, and no long wait.
    const std::string plain = scratch::WriteFile("boom-plain.txt", "ok\n" + std::string(50000, 'a'));
    FileOffset plainStatus;
    EXPECT_TRUE(Scan(plain, "(a+)+b", RX_MATCH_CASE, kRegexScan, &plainStatus).empty());
    EXPECT_TRUE(plainStatus == 0 || plainStatus == RX_LIMIT) << plainStatus;
    // Without a single character to look for first, it explodes there too.
    EXPECT_TRUE(Scan(plain, "(a+)+\\d", RX_MATCH_CASE, kRegexScan, &plainStatus).empty());
    EXPECT_EQ(plainStatus, RX_LIMIT);
}

TEST(RegexScan, InvalidUtf8NeitherCrashesNorHangs) {
    std::mt19937 rng(3);
    std::string bytes(200000, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() % 7 == 0 ? 0x80 + rng() % 128 : rng() % 256);
    const std::string path = scratch::WriteFile("noise.bin", bytes);
    const char* const patterns[] = {"\\p{L}+", ".+", "[\xC3\xA9\xCE\xB1-\xCF\x89]", "(?i)\xC3\x89",
                                    "\\X", "\\w+\\b", "^.{3}$"};
    for (const char* p : patterns) {
        for (const RegexScanSize& size : {kRegexScan, RegexScanSize{4096, 512, 64},
                                          RegexScanSize{97, 40, 8}}) {
            SCOPED_TRACE(p);
            FileOffset status;
            const std::vector<Match> got = Scan(path, p, RX_UTF8, size, &status);
            EXPECT_EQ(status, 0);
            for (const Match& m : got) {
                EXPECT_GE(m.second, 0);
                EXPECT_LE(m.first + m.second, static_cast<std::int64_t>(bytes.size()));
            }
        }
    }
}

TEST(RegexScan, MatchAcrossTheWindowSeamFoundOnce) {
    // One line of 20,000 bytes, block 4096: "needle" at every place around
    // the seams (window ends near 4096, 8192, ...).
    std::string bytes(20000, '.');
    std::vector<Match> want;
    for (std::int64_t at = 3500; at + 6 < 20000; at += 433) {
        bytes.replace(static_cast<size_t>(at), 6, "needle");
        want.push_back({at, 6});
    }
    const std::string path = scratch::WriteFile("seam.txt", bytes + "\n");
    FileOffset status;
    EXPECT_EQ(Scan(path, "needle", RX_MATCH_CASE, {4096, 512, 64}, &status), want);
    EXPECT_EQ(Scan(path, "ne+dle", RX_MATCH_CASE, {97, 40, 8}, &status), want);
    EXPECT_EQ(Scan(path, "(?<=\\.)needle(?=\\.)", RX_MATCH_CASE, {97, 40, 8}, &status), want);
    // ^ only at the line's start, never at a window's.
    EXPECT_EQ(Scan(path, "^\\.", RX_MATCH_CASE, {97, 40, 8}, &status),
              (std::vector<Match>{{0, 1}}));
    EXPECT_EQ(Scan(path, "\\.$", RX_MATCH_CASE, {97, 40, 8}, &status),
              (std::vector<Match>{{19999, 1}}));
}

TEST(RegexScan, MatchLongerThanTheOverlapIsCutAtAWindowEnd) {
    // The bound: in a line longer than the block, a match longer than the
    // overlap may be cut where a window ends; its rest is matched anew (the
    // next window carries 64 bytes of lookbehind), so no byte is reported
    // twice. Here x+ over 10,000 x's, windows of 4096.
    const std::string path = scratch::WriteFile("cut.txt", std::string(10000, 'x') + "\n");
    FileOffset status;
    const std::vector<Match> got = Scan(path, "x+", RX_MATCH_CASE, {4096, 512, 64}, &status);
    EXPECT_EQ(got, (std::vector<Match>{{0, 4096}, {4096, 4032}, {8128, 1872}}));
    // Up to the overlap the same line gives one match: a line as long as
    // the block reads whole.
    EXPECT_EQ(Scan(path, "x+", RX_MATCH_CASE, {16384, 512, 64}, &status),
              (std::vector<Match>{{0, 10000}}));
}

}  // namespace

namespace {

// Random patterns of letters in both cases, classes, alternations, groups,
// repeats, anchors and inline case settings, on random lines of the same
// letters: the walk that skips lines without the pattern's filter bytes
// finds what the walk that matches every line finds.
TEST(RegexFilter, SkipsOnlyLinesThatCannotMatch) {
    std::mt19937 rng(31);
    const char* const kPieces[] = {"a", "b", "B", "c", "k", "K", "\xC3\xA9", "\xC3\x89", "[ab]",
                                   "[^a]", "\\w", "\\d", ".", "(a|bc)", "(?i)b", "(?i:c)",
                                   "x?", "(ab)+", "a*", "^", "$", "\\b", "_", "9"};
    const char* const kText[] = {"a", "b", "A", "B", "c", "C", "k", "K", "\xE2\x84\xAA", "\xC3\xA9",
                                 "\xC3\x89", " ", "_", "9", "\r\n", "\n", "\r", "x"};
    std::string bytes;
    for (int k = 0; k < 6000; ++k) bytes += kText[rng() % (sizeof kText / sizeof kText[0])];
    const std::string path = scratch::WriteFile("filter-random.txt", bytes);
    int filtered = 0;
    for (int round = 0; round < 400; ++round) {
        std::string pattern;
        const int pieces = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < pieces; ++k) pattern += kPieces[rng() % (sizeof kPieces / sizeof kPieces[0])];
        for (const std::uint32_t mode : {0u, RX_MATCH_CASE, RX_UTF8, RX_UTF8 | RX_MATCH_CASE}) {
            SCOPED_TRACE(pattern + " mode " + std::to_string(mode));
            RegexCompileError error{};
            RegexHandle code = CompileRegex(pattern.data(), static_cast<std::int64_t>(pattern.size()),
                                            mode, &error);
            ASSERT_TRUE(code) << error.message;
            filtered += RegexFilterBytes(code.get()) > 0 ? 1 : 0;
            FileOffset a = 1, b = 1;
            EXPECT_EQ(Scan(path, pattern, mode, {4096, 512, 64}, &a),
                      Scan(path, pattern, mode | RX_NO_FILTER, {4096, 512, 64}, &b));
            EXPECT_EQ(a, b);
        }
    }
    EXPECT_GT(filtered, 400) << "most of these patterns give a filter";
}

}  // namespace
