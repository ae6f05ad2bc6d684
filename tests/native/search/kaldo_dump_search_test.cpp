// kaldo-dump's --find, --find-hex and --probe search, run as a program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "search/reference.h"
#include "support/dump_run.h"
#include "support/scratch.h"

namespace {

bool HaveTool() { return HaveDumpTool(); }
DumpRun Dump(const std::vector<std::string>& args) { return RunDump(args); }

// `count` bytes 0x61 as hex digits, `gap` between them.
std::string HexBytes(int count, const std::string& gap) {
    std::string s;
    // The gap goes before each byte but the first, so HexBytes(3, " ") is "61 61 61" with no blank
    // at either end. An empty gap gives one unbroken run of digits.
    for (int k = 0; k < count; ++k) s += (k ? gap : "") + "61";
    return s;
}

struct DumpCase {
    const char* name;
    std::vector<std::string> args;  // the file comes last
    std::string wantOut;
    // The modes differ here. A --find or --find-hex search exits with 0 after a hit, 1 without one
    // and 2 for bad arguments. The probe exits with 0 even when nothing is found, as the answer is
    // in its JSON, and keeps 2 for hex it cannot accept.
    int wantStatus;
};

void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }

class KaldoDumpSearchCases : public ::testing::TestWithParam<DumpCase> {};

// Needs the built tool, so it skips rather than fails when there is none to run.
TEST_P(KaldoDumpSearchCases, PrintsAndExits) {
    if (!HaveTool()) GTEST_SKIP() << "KALDO_BUILD_DIR is not set";
    const DumpCase& c = GetParam();
    // The expected offsets in the table all come from these 14 bytes: "ABC" at 2, "abc" at 7 and a
    // run of four a's from 10 to 13. Changing the text means recomputing the rows. The pattern
    // "aa" thus fits at 10, 11 and 12, and from offset 13 only one byte is left.
    std::string path = scratch::WriteFile("dump-search.txt", "xxABCyyabcaaaa");
    std::vector<std::string> args = c.args;
    args.push_back(path);
    DumpRun run = Dump(args);
    EXPECT_EQ(run.out, c.wantOut);
    EXPECT_EQ(run.status, c.wantStatus);
}

// Hex patterns match exactly: 41 finds only the capital at 2, where folding would also report 7
// and the run. In the probe, -1 means no match and -2 an empty pattern. A lone digit 6 is the byte
// 0x60, which the file lacks, so it is a valid search with result -1. The pair of 32 and 33 bytes
// shows the limit: the first is searched and misses, the second is refused with status 2.
INSTANTIATE_TEST_SUITE_P(
    Table, KaldoDumpSearchCases,
    ::testing::Values(
        DumpCase{"find_folds_case", {"--find", "abc"}, "2\n7\n", 0},
        DumpCase{"find_match_case", {"--find", "abc", "--match-case"}, "7\n", 0},
        DumpCase{"find_overlapping", {"--find", "aa"}, "10\n11\n12\n", 0},
        DumpCase{"find_from_offset", {"--find", "abc", "--offset", "3"}, "7\n", 0},
        DumpCase{"find_nothing", {"--find", "zebra"}, "", 1},
        DumpCase{"find_hex", {"--find-hex", "61 61"}, "10\n11\n12\n", 0},
        DumpCase{"find_hex_is_exact", {"--find-hex", "41"}, "2\n", 0},
        DumpCase{"find_hex_bad_digit", {"--find-hex", "4G"}, "", 2},
        DumpCase{"find_hex_only_blanks", {"--find-hex", "  "}, "", 2},
        DumpCase{"find_too_long", {"--find", std::string(33, 'a')}, "", 2},
        DumpCase{"probe_first_hit", {"--json", "--probe", "search", "--pattern", "aa"},
                 "{\"result\": 10}\n", 0},
        DumpCase{"probe_folds_case", {"--json", "--probe", "search", "--pattern", "ABC",
                                      "--offset", "3"},
                 "{\"result\": 7}\n", 0},
        DumpCase{"probe_at_the_end",
                 {"--json", "--probe", "search", "--pattern", "aa", "--offset", "12"},
                 "{\"result\": 12}\n", 0},
        DumpCase{"probe_too_few_left",
                 {"--json", "--probe", "search", "--pattern", "aa", "--offset", "13"},
                 "{\"result\": -1}\n", 0},
        DumpCase{"probe_empty_pattern", {"--json", "--probe", "search", "--pattern", ""},
                 "{\"result\": -2}\n", 0},
        DumpCase{"probe_hex", {"--json", "--probe", "search", "--pattern-hex", "41 42"},
                 "{\"result\": 2}\n", 0},
        DumpCase{"probe_hex_lone_digit", {"--json", "--probe", "search", "--pattern-hex", "6"},
                 "{\"result\": -1}\n", 0},
        DumpCase{"probe_hex_bad", {"--json", "--probe", "search", "--pattern-hex", "4G"}, "", 2},
        // The probe reads hex as HexToBytes does, not as the dialog's field:
        // blanks anywhere, any length of text, at most 32 bytes.
        DumpCase{"probe_hex_blanks_past_the_field",
                 {"--json", "--probe", "search", "--pattern-hex", std::string(70, ' ') + "41 42"},
                 "{\"result\": 2}\n", 0},
        DumpCase{"probe_hex_a_long_run_of_blanks",
                 {"--json", "--probe", "search", "--pattern-hex",
                  "61" + std::string(5000, ' ') + "61"},
                 "{\"result\": 10}\n", 0},
        DumpCase{"probe_hex_32_bytes_with_blanks",
                 {"--json", "--probe", "search", "--pattern-hex", HexBytes(32, " ")},
                 "{\"result\": -1}\n", 0},
        DumpCase{"probe_hex_33_bytes", {"--json", "--probe", "search", "--pattern-hex",
                                        HexBytes(33, " ")}, "", 2},
        DumpCase{"probe_hex_33_bytes_unbroken", {"--json", "--probe", "search", "--pattern-hex",
                                                 HexBytes(33, "")}, "", 2},
        DumpCase{"probe_hex_bad_digit_far_out",
                 {"--json", "--probe", "search", "--pattern-hex", HexBytes(20, " ") + "x"}, "", 2},
        DumpCase{"probe_mark_all",
                 {"--json", "--probe", "search", "--pattern", "aa", "--mark-all"},
                 "{\"marks\": [10, 11, 12], \"count\": 3}\n", 0},
        DumpCase{"probe_mark_all_nothing",
                 {"--json", "--probe", "search", "--pattern", "q", "--mark-all"},
                 "{\"marks\": [], \"count\": 0}\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KaldoDumpSearch, AMissingFileIsAnError) {
    if (!HaveTool()) GTEST_SKIP() << "KALDO_BUILD_DIR is not set";
    // Status 2 keeps an unreadable file apart from a search without hits, which exits with 1. The
    // probe must do the same rather than print a result of -1.
    EXPECT_EQ(Dump({"--find", "a", scratch::Dir() + "/never-created"}).status, 2);
    EXPECT_EQ(Dump({"--json", "--probe", "search", "--pattern", "a",
                    scratch::Dir() + "/never-created"}).status, 2);
}

TEST(KaldoDumpSearch, FindPrintsEveryHitThePlainSearchFinds) {
    if (!HaveTool()) GTEST_SKIP() << "KALDO_BUILD_DIR is not set";
    std::mt19937 rng(5);
    std::string bytes(600000, '\0');
    // Four letters at random make hits plentiful: about one start in 256 matches "abBa" exactly,
    // some 2300 in all, and about one in 16 when case is folded.
    for (auto& c : bytes) c = "aAbB"[rng() % 4];
    std::string path = scratch::WriteFile("dump-random.txt", bytes);
    for (bool matchCase : {true, false}) {
        std::vector<std::string> args = {"--find", "abBa"};
        if (matchCase) args.push_back("--match-case");
        args.push_back(path);
        // The expected output is built from the reference search with the same flags, one decimal
        // offset per line, just as the tool prints it.
        std::string want;
        for (std::int64_t h : ref::AllHits(bytes, 0, "abBa", matchCase ? SF_MATCH_CASE : 0))
            want += std::to_string(h) + "\n";
        // Without hits the tool would exit with 1 and print nothing, so the comparison would prove
        // little.
        ASSERT_FALSE(want.empty());
        DumpRun run = Dump(args);
        EXPECT_EQ(run.status, 0);
        // Comparing inside EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print both
        // outputs with their thousands of lines.
        EXPECT_TRUE(run.out == want) << "match case " << matchCase;
    }
    // The probe's Mark All stops at 999 marks: the first 999 hits.
    std::vector<std::int64_t> hits = ref::AllHits(bytes, 0, "abba", 0);
    // Guards the indexing below, which reads hits[0] to hits[998]. Having more than 999 also
    // proves that the cap, not the end of the file, stops the marks.
    ASSERT_GT(hits.size(), 999u);
    std::string want = "{\"marks\": [";
    for (int k = 0; k < 999; ++k) want += (k ? ", " : "") + std::to_string(hits[k]);
    want += "], \"count\": 999}\n";
    // No --match-case here, so the probe folds case, in line with the flags of 0 given to the
    // reference.
    DumpRun run = Dump({"--json", "--probe", "search", "--pattern", "abba", "--mark-all", path});
    EXPECT_TRUE(run.out == want);
}

}  // namespace
