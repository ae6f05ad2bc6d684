// kaldo-dump --json --probe decimal, run as a program: ParseDecimal's result
// and value, the field check's message and the bounds as the message shows
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dump_run.h"

namespace {

// Both expectations are exact: out is the complete standard output with its line break. The status
// covers only the command line, so text that fails the check still exits 0, while unusable
// arguments give 2 and print nothing.
struct ProbeCase {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    int status;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class DecimalProbeCases : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(DecimalProbeCases, PrintsTheCheck) {
    if (!HaveDumpTool()) GTEST_SKIP() << "KALDO_BUILD_DIR is not set";
    const ProbeCase& c = GetParam();
    std::vector<std::string> args = {"--json", "--probe", "decimal"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const DumpRun run = RunDump(args);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.status, c.status);
}

// With two decimals the values are whole hundredths: "1.5" comes out as 150, and the upper bound
// 300 shows as "3".
std::vector<std::string> Inches(const std::string& text) {
    return {"--text", text, "--sep", ".", "--decimals", "2", "--min", "0", "--max", "300",
            "--name", "Page top margin"};
}

// Result and message are separate checks. "-1" parses (result 0, value -100) and only the range
// gives it a message, while "1,5" stops at the comma with 100 from the 1 already read. With one
// decimal and a comma separator, the bound 75 shows as "7,5". Without --name the message says
// "Value".
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalProbeCases,
    ::testing::Values(
        ProbeCase{"valid", Inches("1.5"),
                  "{\"result\": 0, \"value\": 150, \"message\": null, \"min_text\": \"0\", "
                  "\"max_text\": \"3\"}\n",
                  0},
        ProbeCase{"comma_with_dot_separator", Inches("1,5"),
                  "{\"result\": 2, \"value\": 100, \"message\": \"Invalid character \\\",\\\" in "
                  "Page top margin.\", \"min_text\": \"0\", \"max_text\": \"3\"}\n",
                  0},
        ProbeCase{"out_of_range", Inches("-1"),
                  "{\"result\": 0, \"value\": -100, \"message\": \"Page top margin must be a "
                  "number between 0 and 3!\", \"min_text\": \"0\", \"max_text\": \"3\"}\n",
                  0},
        ProbeCase{"empty_centimetres_default_name",
                  {"--text", "", "--sep", ",", "--decimals", "1", "--min", "0", "--max", "75"},
                  "{\"result\": 1, \"value\": 0, \"message\": \"Value must be a number between 0 "
                  "and 7,5!\", \"min_text\": \"0\", \"max_text\": \"7,5\"}\n",
                  0},
        ProbeCase{"quote_is_escaped", Inches("\""),
                  "{\"result\": 1, \"value\": 0, \"message\": \"Invalid character \\\"\\\"\\\" in "
                  "Page top margin.\", \"min_text\": \"0\", \"max_text\": \"3\"}\n",
                  0},
        ProbeCase{"missing_bounds", {"--text", "1", "--sep", ".", "--decimals", "2"}, "", 2},
        ProbeCase{"separator_of_two_characters",
                  {"--text", "1", "--sep", "..", "--decimals", "2", "--min", "0", "--max", "1"},
                  "", 2}));

}  // namespace
