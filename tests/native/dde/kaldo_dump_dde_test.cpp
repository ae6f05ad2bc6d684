// kaldo-dump --json --probe dde, run as a program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dump_run.h"

namespace {

// wantOut is compared with the complete standard output, so the spacing, the key order and the
// final line end are part of what is tested.
struct ProbeCase {
    const char* name;
    std::vector<std::string> args;  // after --json --probe dde
    std::string wantOut;
    int wantStatus;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

// Lets a case pass bytes that a command-line argument can't hold, above all NUL, through
// --execute-hex.
std::string HexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    // The bytes are taken as unsigned so that both halves stay within 0 to 15: 0xE9 gives 'e' and
    // '9'. A negative char would index before the table.
    for (unsigned char b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// The record of the parse that reaches the end of the text. It closes the list when everything was
// accepted and is missing when an unknown verb or an error stopped the loop.
const std::string kEnd = R"({"result": 0, "verb": null, "arg1": null, "arg2": null})";

class DdeProbeCases : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(DdeProbeCases, PrintsAndExits) {
    // Without a build folder there is no program to run, so the case is skipped and not counted as
    // failed.
    if (!HaveDumpTool()) GTEST_SKIP() << "KALDO_BUILD_DIR is not set";
    const ProbeCase& c = GetParam();
    std::vector<std::string> args = {"--json", "--probe", "dde"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    DumpRun run = RunDump(args);
    EXPECT_EQ(run.out, c.wantOut);
    EXPECT_EQ(run.status, c.wantStatus);
}

// Each result is an offset from the start of the whole text: "[Open  ]" ends at 8 and the 13
// characters of "[Display c  ]" bring the next result to 21. With --execute, 255 characters are
// accepted and 256 refused, while --execute-hex passes the bytes as given, so there the last byte
// decides at 256. Refused data gives an empty command list but still status 0. Bytes above 0x7F
// come out as UTF-8, read as in Windows-1252: E9 becomes C3 A9 and 80 becomes E2 82 AC. Malformed
// hex, missing data or an extra file name gives status 2 and no output.
INSTANTIATE_TEST_SUITE_P(
    Table, DdeProbeCases,
    ::testing::Values(
        ProbeCase{"two_commands",
                  {"--execute", "[Display Hex][Window Maximize]"},
                  R"({"answer": 32768, "commands": [)"
                  R"({"result": 13, "verb": "Display", "arg1": "Hex", "arg2": null}, )"
                  R"({"result": 30, "verb": "Window", "arg1": "Maximize", "arg2": null}, )" +
                      kEnd + "]}\n",
                  0},
        ProbeCase{"unknown_verb_ends_the_parses",
                  {"--execute", "[Open a.txt][Jump][Exit]"},
                  R"({"answer": 0, "commands": [)"
                  R"({"result": 12, "verb": "Open", "arg1": "a.txt", "arg2": null}, )"
                  R"({"result": 18, "verb": "Jump", "arg1": null, "arg2": null}]})"
                  "\n",
                  0},
        ProbeCase{"empty", {"--execute", ""}, R"({"answer": 32768, "commands": [)" + kEnd + "]}\n",
                  0},
        ProbeCase{"error_result",
                  {"--execute", "[Open a.txt"},
                  R"({"answer": 0, "commands": [{"result": -5, "verb": null, "arg1": null, "arg2": null}]})"
                  "\n",
                  0},
        ProbeCase{"three_tokens_empty_and_null",
                  {"--execute", "[Open  ][Display c  ]"},
                  R"({"answer": 32768, "commands": [)"
                  R"({"result": 8, "verb": "Open", "arg1": "", "arg2": null}, )"
                  R"({"result": 21, "verb": "Display", "arg1": "c", "arg2": ""}, )" +
                      kEnd + "]}\n",
                  0},
        ProbeCase{"quotes_and_backslashes_escaped",
                  {"--execute", "[Open \"C:\\MY DIR\\A.TXT\"]"},
                  R"({"answer": 32768, "commands": [)"
                  R"({"result": 24, "verb": "Open", "arg1": "C:\\MY DIR\\A.TXT", "arg2": null}, )" +
                      kEnd + "]}\n",
                  0},
        ProbeCase{"control_and_high_bytes",
                  {"--execute-hex", HexOf("[Open \"a\tb\" \xE9\x80]")},
                  "{\"answer\": 32768, \"commands\": [{\"result\": 15, \"verb\": \"Open\", "
                  "\"arg1\": \"a\\u0009b\", \"arg2\": \"\xC3\xA9\xE2\x82\xAC\"}, " +
                      kEnd + "]}\n",
                  0},
        ProbeCase{"hex_with_blanks_between_pairs",
                  {"--execute-hex", "5b 45 78 69 74 5d"},
                  R"({"answer": 32768, "commands": [)"
                  R"({"result": 6, "verb": "Exit", "arg1": null, "arg2": null}, )" +
                      kEnd + "]}\n",
                  0},
        ProbeCase{"text_of_255_characters_fits",
                  {"--execute", "[Open " + std::string(248, 'p') + "]"},
                  R"({"answer": 32768, "commands": [{"result": 255, "verb": "Open", "arg1": ")" +
                      std::string(248, 'p') + R"(", "arg2": null}, )" + kEnd + "]}\n",
                  0},
        ProbeCase{"text_of_256_characters_is_refused",
                  {"--execute", "[Open " + std::string(249, 'p') + "]"},
                  "{\"answer\": 0, \"commands\": []}\n", 0},
        ProbeCase{"256_bytes_without_nul_refused",
                  {"--execute-hex", HexOf("[Exit]" + std::string(250, ' '))},
                  "{\"answer\": 0, \"commands\": []}\n", 0},
        ProbeCase{"256_bytes_ending_in_nul_taken",
                  {"--execute-hex", HexOf("[Exit]" + std::string(249, ' ') + std::string(1, '\0'))},
                  R"({"answer": 32768, "commands": [)"
                  R"({"result": 6, "verb": "Exit", "arg1": null, "arg2": null}, )" +
                      kEnd + "]}\n",
                  0},
        ProbeCase{"257_bytes_refused",
                  {"--execute-hex", HexOf("[Exit]" + std::string(250, ' ') + std::string(1, '\0'))},
                  "{\"answer\": 0, \"commands\": []}\n", 0},
        ProbeCase{"bad_hex_digit", {"--execute-hex", "5g"}, "", 2},
        ProbeCase{"odd_hex_digits", {"--execute-hex", "5b5"}, "", 2},
        ProbeCase{"blank_inside_a_pair", {"--execute-hex", "5 b"}, "", 2},
        ProbeCase{"no_data", {}, "", 2},
        ProbeCase{"a_file_is_refused", {"--execute", "[Exit]", "some.txt"}, "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The same data is accepted with --json in front, so the status 2 here comes from the missing
// option alone.
TEST(DdeProbe, NeedsJson) {
    if (!HaveDumpTool()) GTEST_SKIP() << "KALDO_BUILD_DIR is not set";
    EXPECT_EQ(RunDump({"--probe", "dde", "--execute", "[Exit]"}).status, 2);
}

// Asking for help is a success, status 0, and the text must arrive on the captured output.
TEST(DdeProbe, HelpListsTheProbe) {
    if (!HaveDumpTool()) GTEST_SKIP() << "KALDO_BUILD_DIR is not set";
    DumpRun run = RunDump({"--help"});
    EXPECT_EQ(run.status, 0);
    // Looks for the usage text anywhere in the help, so other entries may change freely, but
    // rewording this one must be matched here.
    EXPECT_NE(run.out.find("--probe dde --execute TEXT | --execute-hex HEX"), std::string::npos);
}

}  // namespace
