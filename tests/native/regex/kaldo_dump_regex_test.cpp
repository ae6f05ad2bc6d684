// kaldo-dump --find-regex run as a program: its output, exit statuses and
// messages.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "regex/regex_files.h"
#include "support/scratch.h"

namespace {

struct DumpResult {
    int status;
    std::string out;
    std::string err;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Reads in binary mode so that offsets and line ends compare byte for byte. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

DumpResult Dump(const std::vector<std::string>& args) {
    const char* dir = std::getenv("KALDO_BUILD_DIR");
    std::string command = Quote(std::string(dir ? dir : ".") + "/kaldo-dump");
    for (const std::string& a : args) command += " " + Quote(a);
    const std::string out = scratch::Dir() + "/dump.out", err = scratch::Dir() + "/dump.err";
    command += " >" + Quote(out) + " 2>" + Quote(err);
    const int raw = std::system(command.c_str());
    // system() returns the shell's wait status, which passes on the program's: a program the shell
    // cannot find shows as 127, and a failed system() call or a shell ended by a signal as -1.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

class KaldoDumpRegex : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("KALDO_BUILD_DIR"), nullptr) << "run through ctest";
        // The matches of a.c lie at 2 (ABC), 7 (abc), 12 (abc, first on the second line) and 16
        // (aXc); CR and LF are bytes 10 and 11.
        path_ = scratch::WriteFile("dump-regex.txt", "xxABCyyabc\r\nabc aXc\n");
    }
    std::string path_;
};

TEST_F(KaldoDumpRegex, PrintsEveryOffset) {
    DumpResult r = Dump({"--find-regex", "a.c", path_});
    EXPECT_EQ(r.out, "2\n7\n12\n16\n");
    EXPECT_EQ(r.status, 0);
    r = Dump({"--find-regex", "a[a-z]c", "--match-case", path_});
    EXPECT_EQ(r.out, "7\n12\n");
    EXPECT_EQ(r.status, 0);
    // Matches start at the offset or later, but its line is matched from
    // the line's real start: ^ is not at the offset, lookbehind sees before it.
    r = Dump({"--find-regex", "^abc", "--offset", "2", path_});
    EXPECT_EQ(r.out, "12\n");
    r = Dump({"--find-regex", "(?<=x)abc", "--offset", "2", path_});
    EXPECT_EQ(r.out, "2\n");
    r = Dump({"--find-regex", "abc", "--offset", "3", path_});
    EXPECT_EQ(r.out, "7\n12\n");
}

TEST_F(KaldoDumpRegex, NoMatchExitsOne) {
    // $ holds only at the end of a line and the dot then needs one more character of it, so
    // nothing can match in either line.
    const DumpResult r = Dump({"--find-regex", "c$.", path_});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
}

TEST_F(KaldoDumpRegex, BadPatternExitsTwoWithPcreMessage) {
    const DumpResult r = Dump({"--find-regex", "a(b", path_});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("missing closing parenthesis"), std::string::npos) << r.err;
    // The pattern is three bytes long, so offset 3 is its end, where the parenthesis is found to
    // be missing.
    EXPECT_NE(r.err.find("offset 3"), std::string::npos) << r.err;
}

TEST_F(KaldoDumpRegex, ExplosivePatternExitsOneNamingTheLine) {
    // The nested repeats can split 50000 letters in a vast number of ways, and the ! after them
    // makes each attempt fail. A b does stand in the line, so its absence cannot settle the matter
    // early.
    const std::string boom =
        scratch::WriteFile("dump-boom.txt", "ok\r\n" + std::string(50000, 'a') + "!b\n");
    const DumpResult r = Dump({"--find-regex", "(a+)+b", boom});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("offset 4"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("limit"), std::string::npos) << r.err;
}

TEST_F(KaldoDumpRegex, CodeUtf8MatchesCharacters) {
    const std::string greek =
        scratch::WriteFile("dump-greek.txt", "x \xCE\xB1\xCE\xB2\xFF\xCE\xB3 caf\xC3\xA9\n");
    DumpResult r = Dump({"--find-regex", "\\p{Greek}+", "--code", "utf8", greek});
    // Alpha and beta take bytes 2 to 5; the invalid FF at 6 ends that match, and gamma at 7 starts
    // another.
    EXPECT_EQ(r.out, "2\n7\n");
    EXPECT_EQ(r.status, 0);
    // Bytes: no Greek letter among code points 0 to 255.
    r = Dump({"--find-regex", "\\p{Greek}+", greek});
    EXPECT_EQ(r.status, 1);
    r = Dump({"--find-regex", "CAF\xC3\x89", "--code", "utf8", greek});
    // The pattern ends in a capital E acute, the file has the small one: two different byte pairs
    // that match as one character when case is ignored.
    EXPECT_EQ(r.out, "10\n");
}

TEST_F(KaldoDumpRegex, LineLongerThanTheReadBlockAgreesWithRg) {
    ASSERT_TRUE(regexfiles::HaveRg()) << "rg is missing: run scripts/install-deps.sh";
    const std::string big = scratch::WriteFile("dump-long.txt", regexfiles::LongLine(2600000));
    const char* const patterns[] = {"ERROR [0-9]+ timeout", "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}"};
    for (const char* p : patterns) {
        std::string want;
        for (const regexfiles::Match& m : regexfiles::Rg(big, p, false))
            want += std::to_string(m.first) + "\n";
        ASSERT_GT(want.size(), 1000u);
        const DumpResult r = Dump({"--find-regex", p, "--match-case", big});
        EXPECT_EQ(r.status, 0);
        // Compared inside EXPECT_TRUE so that a failure prints the pattern, not thousands of
        // offsets.
        EXPECT_TRUE(r.out == want) << p;
    }
}

// Offsets of the matches of one walk over the whole file, one per line.
std::string OneWalk(const std::string& path, const char* pattern, FileOffset* status) {
    std::string out;
    // On a failure this keeps the matches visited before it, which the test of a failure in a
    // later chunk relies on.
    for (const regexfiles::Match& m :
         regexfiles::Scan(path, pattern, RX_MATCH_CASE, kRegexScan, status))
        out += std::to_string(m.first) + "\n";
    return out;
}

TEST_F(KaldoDumpRegex, ChunksOnTwoThreadsPrintInOrder) {
    // Over 20 MiB: several chunks of whole lines, walked two at a time, a
    // line of 2 MiB across a chunk's edge among them.
    std::string bytes;
    while (bytes.size() < (9u << 20)) bytes += regexfiles::MixedLog() + "\r\n";
    // MixedLog ends without a line end, hence the one added to each copy; otherwise the long line
    // would run on from the last log line.
    bytes += regexfiles::LongLine(2 << 20);
    while (bytes.size() < (21u << 20)) bytes += regexfiles::MixedLog() + "\n";
    const std::string big = scratch::WriteFile("dump-chunks.txt", bytes);
    for (const char* p : {"ERROR [0-9]+ timeout", "^[a-z]+", "timeout$"}) {
        FileOffset status = 1;
        const std::string want = OneWalk(big, p, &status);
        ASSERT_EQ(status, 0);
        ASSERT_GT(want.size(), 10000u);
        const DumpResult r = Dump({"--find-regex", p, "--match-case", big});
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.out == want) << p;
    }
}

TEST_F(KaldoDumpRegex, AFailureInALaterChunkEndsTheOutputThere) {
    // An explosive line past the first chunks: every match before it, in
    // order, then the message naming it.
    std::string bytes;
    while (bytes.size() < (13u << 20)) bytes += regexfiles::MixedLog() + "\n";
    const auto line = static_cast<long long>(bytes.size());
    bytes += std::string(50000, 'a') + "!\n";
    while (bytes.size() < (20u << 20)) bytes += regexfiles::MixedLog() + "\n";
    const std::string big = scratch::WriteFile("dump-late-boom.txt", bytes);
    // timeout gives the matches before the failure; the second branch exhausts itself on 50000
    // letters followed by ! instead of a digit.
    const char* pattern = "timeout|(a+)+\\d";
    FileOffset status = 1;
    const std::string want = OneWalk(big, pattern, &status);
    EXPECT_EQ(status, RX_LIMIT);
    ASSERT_GT(want.size(), 10000u);
    const DumpResult r = Dump({"--find-regex", pattern, "--match-case", big});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out == want);
    EXPECT_NE(r.err.find("offset " + std::to_string(line)), std::string::npos) << r.err;
}

TEST_F(KaldoDumpRegex, Utf16FilesMatchByUnits) {
    // "ab\r\nc\xE9b" in UTF-16 LE and BE; offsets in bytes.
    const std::string le("a\0b\0\r\0\n\0c\0\xE9\0b\0", 14);
    const std::string be("\0a\0b\0\r\0\n\0c\0\xE9\0b", 14);
    const std::string lePath = scratch::WriteFile("dump-le.txt", le);
    const std::string bePath = scratch::WriteFile("dump-be.txt", be);
    for (const auto& [code, path] : {std::pair<const char*, std::string>{"utf16le", lePath},
                                     {"utf16be", bePath}}) {
        DumpResult r = Dump({"--find-regex", "b$|^c\xC3\x89", "--code", code, path});
        // b ends the first line at byte 2, c starts the second at 8, and the last b is at 12: unit
        // indexes 1, 4 and 6, each doubled. The pattern stays UTF-8 for both byte orders.
        EXPECT_EQ(r.out, "2\n8\n12\n") << code;
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(KaldoDumpRegex, RefusalsExitTwo) {
    // A pattern has at most 255 bytes.
    DumpResult r = Dump({"--find-regex", std::string(256, 'a'), path_});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("at most 255 bytes"), std::string::npos) << r.err;
    r = Dump({"--find-regex", std::string(255, 'a'), path_});
    // 255 bytes are accepted: status 1 means the search ran and the file has no such run of
    // letters.
    EXPECT_EQ(r.status, 1);
}

TEST_F(KaldoDumpRegex, AFinalCtrlZIsNoPartOfTheLastLine) {
    const std::string z = scratch::WriteFile("dump-ctrl-z.txt", "ab\x1A");
    const DumpResult r = Dump({"--find-regex", "b$", z});
    EXPECT_EQ(r.out, "1\n");
    EXPECT_EQ(r.status, 0);
}

TEST_F(KaldoDumpRegex, HelpNamesTheOption) {
    const DumpResult r = Dump({"--help"});
    EXPECT_NE(r.out.find("--find-regex PATTERN"), std::string::npos);
}

}  // namespace
