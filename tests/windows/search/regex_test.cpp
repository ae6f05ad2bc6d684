// The regex library in the Windows builds: the PCRE2 cross-built for them
// compiles through its JIT and matches a file read through the Win32 seam.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/win_scratch.h"
#include "viewer/search/regex/regex.h"

namespace {

using Matches = std::vector<std::pair<FileOffset, std::int64_t>>;

bool Collect(void* context, FileOffset offset, std::int64_t length) {
    static_cast<Matches*>(context)->push_back({offset, length});
    return true;
}

// CR LF and LF line ends; the third line is Greek and Latin in UTF-8
// ("λόγος" is 10 bytes at 30).
const char kText[] =
    "Alpha beta GAMMA\r\n"
    "x1 y22 z333\n"
    "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 and logos\n";

struct MatchCase {
    const char* pattern;
    std::uint32_t flags;
    Matches expected;
};

const MatchCase kCases[] = {
    {"beta", RX_MATCH_CASE, {{6, 4}}},
    {"[0-9]+", RX_MATCH_CASE, {{19, 1}, {22, 2}, {26, 3}}},
    {"gamma", 0, {{11, 5}}},
    {"gamma", RX_MATCH_CASE, {}},
    {"alpha|logos", 0, {{0, 5}, {45, 5}}},
    // A line ends before its CR.
    {"gamma$", 0, {{11, 5}}},
    {"^\\S+", RX_MATCH_CASE, {{0, 5}, {18, 2}, {30, 10}}},
    {"\\p{Greek}+", RX_UTF8 | RX_MATCH_CASE, {{30, 10}}},
    // One character, whatever its bytes: only in UTF-8 mode.
    {"\xCE\xBB.\xCE\xB3", RX_UTF8 | RX_MATCH_CASE, {{30, 6}}},
    {"\xCE\xBB.\xCE\xB3", RX_MATCH_CASE, {}},
};

TEST(WinRegex, MatchesAFileThroughTheJit) {
    const std::string text(kText, sizeof kText - 1);
    const std::string path = winscratch::WriteFile("regex.txt", text);
    // The length as the viewer's open measured it.
    ViewedFile file{0, static_cast<FileOffset>(text.size()), {}};
    std::strncpy(file.path, path.c_str(), sizeof file.path - 1);
    for (const MatchCase& c : kCases) {
        RegexCompileError error{};
        RegexHandle code = CompileRegex(c.pattern, std::strlen(c.pattern), c.flags, &error);
        ASSERT_TRUE(code) << c.pattern << ": " << error.message;
#if defined(__x86_64__) || defined(__i386__)
        EXPECT_TRUE(RegexUsesJit(code.get())) << c.pattern;
#endif
        Matches got;
        RegexFailure failure{};
        EXPECT_EQ(RegexForEachMatch(code.get(), &file, Collect, &got, &failure), 0)
            << c.pattern << ": " << failure.message;
        EXPECT_EQ(got, c.expected) << c.pattern << " flags " << c.flags;
    }
}

TEST(WinRegex, BadPatternGivesPcreMessageAndOffset) {
    const struct {
        const char* pattern;
        const char* message;
        std::int64_t offset;
    } cases[] = {
        {"a(b", "missing closing parenthesis", 3},
        {"[z-a]", "range out of order in character class", 3},
    };
    for (const auto& c : cases) {
        RegexCompileError error{};
        EXPECT_FALSE(CompileRegex(c.pattern, std::strlen(c.pattern), RX_UTF8, &error)) << c.pattern;
        EXPECT_STREQ(error.message, c.message) << c.pattern;
        EXPECT_EQ(error.offset, c.offset) << c.pattern;
    }
}

}  // namespace
