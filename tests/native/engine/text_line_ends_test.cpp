// Runs of line ends read backward must split exactly as they split forward,
// or a rebuild of the line window shows a byte twice or loses one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/format_run.h"
#include "viewer/engine/engine.h"

namespace {

using fmt_run::Call;
using fmt_run::Result;

// In "lf_cr_lf", bytes 2 and 3 pair up as one line end and the LF at 4 ends an empty line, hence
// 0, 4, 5. Pairing from the back would join the CR at 3 with the LF at 4 and give other starts.
struct EndsCase {
    const char* name;
    std::string bytes;
    std::vector<FileOffset> starts;  // where the lines start, read forward
};

void PrintTo(const EndsCase& c, std::ostream* os) { *os << c.name; }

class LineEndRuns : public ::testing::TestWithParam<EndsCase> {};

std::vector<FileOffset> Starts(const Result& r) {
    std::vector<FileOffset> v;
    for (const fmt_run::Line& line : r.lines) v.push_back(line.offset);
    return v;
}

TEST_P(LineEndRuns, ForwardSplitsAsExpected) {
    Call call;
    call.bytes = GetParam().bytes;
    EXPECT_EQ(Starts(fmt_run::Run(FormatText, call)), GetParam().starts);
}

TEST_P(LineEndRuns, BackwardFromEachLineStartSplitsTheSame) {
    const EndsCase& c = GetParam();
    std::vector<FileOffset> anchors = c.starts;
    // The end of the bytes is an anchor too, so that the last line is also read backward.
    anchors.push_back(static_cast<FileOffset>(c.bytes.size()));
    // Starts at 1 because nothing lies above the first line.
    for (size_t a = 1; a < anchors.size(); ++a) {
        Call call;
        call.bytes = c.bytes;
        call.anchor = static_cast<int>(anchors[a]);
        call.offset = anchors[a];
        call.direction = FMT_BACKWARD;
        // The lines above anchor `a` are the first `a` starts, in file order: from offset 5 in
        // "lf_cr_lf" that is 0 and 4.
        std::vector<FileOffset> want(c.starts.begin(), c.starts.begin() + a);
        EXPECT_EQ(Starts(fmt_run::Run(FormatText, call)), want) << "from " << anchors[a];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineEndRuns,
    ::testing::Values(
        EndsCase{"lf_cr_lf", "ab\n\r\ncd", {0, 4, 5}},
        EndsCase{"cr_lf_cr", "ab\r\n\rcd", {0, 4, 5}},
        EndsCase{"cr_cr_lf", "ab\r\r\ncd", {0, 3, 5}},
        EndsCase{"five_alternating", "ab\r\n\r\n\rcd", {0, 4, 6, 7}},
        EndsCase{"four_alternating", "ab\n\r\n\rcd", {0, 4, 6}},
        EndsCase{"lf_lf_cr", "ab\n\n\rcd", {0, 3, 5}},
        EndsCase{"run_from_the_first_byte", "\n\r\nab", {0, 2, 3}},
        EndsCase{"empty_lines_only", "\r\n\r\n\r\n", {0, 2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
