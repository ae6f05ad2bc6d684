// Runs of line ends read backward must split exactly as they split forward,
// or a rebuild of the line window shows a byte twice or loses one; in
// EBCDIC with its line ends, NL (15) and its LF (25) end lines as LF does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/format_run.h"
#include "viewer/engine/engine.h"
#include "viewer/engine/text_rules.h"

namespace {

using fmt_run::Call;
using fmt_run::Result;

struct EndsCase {
    const char* name;
    std::string bytes;
    std::vector<FileOffset> starts;  // where the lines start, read forward
    // Zero means neither wrap nor EBCDIC. The cases that leave out flags and width rely on these
    // defaults.
    std::uint32_t flags = 0;
    int width = 80;
};

void PrintTo(const EndsCase& c, std::ostream* os) { *os << c.name; }

constexpr std::uint32_t kEnds = DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS;

class LineEndRuns : public ::testing::TestWithParam<EndsCase> {};

// Only the starts are compared. As a line begins where the one before it ended, a wrongly split
// run of line ends shows up as a shifted, extra or absent start.
std::vector<FileOffset> Starts(const Result& r) {
    std::vector<FileOffset> v;
    for (const fmt_run::Line& line : r.lines) v.push_back(line.offset);
    return v;
}

// Two different line end bytes side by side pair up from the left, while the same byte twice makes
// two ends. In five_alternating the bytes 2-3 and 4-5 pair and the CR at 6 stands alone, giving
// starts 4, 6 and 7.
TEST_P(LineEndRuns, ForwardSplitsAsExpected) {
    Call call;
    call.bytes = GetParam().bytes;
    call.flags = GetParam().flags;
    call.width = GetParam().width;
    EXPECT_EQ(Starts(fmt_run::Run(FormatText, call)), GetParam().starts);
}

TEST_P(LineEndRuns, BackwardFromEachLineStartSplitsTheSame) {
    const EndsCase& c = GetParam();
    std::vector<FileOffset> anchors = c.starts;
    anchors.push_back(static_cast<FileOffset>(c.bytes.size()));
    // Begins at 1 because nothing precedes offset 0. For lf_cr_lf the anchors are 0, 4, 5 and 7;
    // reading back from 5 must give the starts 0 and 4, in file order.
    for (size_t a = 1; a < anchors.size(); ++a) {
        Call call;
        call.bytes = c.bytes;
        call.anchor = static_cast<int>(anchors[a]);
        call.offset = anchors[a];
        call.direction = FMT_BACKWARD;
        call.flags = c.flags;
        call.width = c.width;
        std::vector<FileOffset> want(c.starts.begin(), c.starts.begin() + a);
        EXPECT_EQ(Starts(fmt_run::Run(FormatText, call)), want) << "from " << anchors[a];
    }
}

// Literals are broken after a hex escape because the escape would otherwise take the c or e that
// follows as another digit. NL and EBCDIC LF each pair with CR but not with each other: CR NL
// gives one end, NL LF two. In the wrapped case the second row fills the width at 40 and takes the
// NL there, so the next line starts at 41 and no empty row appears.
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
        EndsCase{"empty_lines_only", "\r\n\r\n\r\n", {0, 2, 4}},
        EndsCase{"ebcdic_nl", "ab\x15" "cd\x15" "ef", {0, 3, 6}, kEnds},
        EndsCase{"ebcdic_lf", "ab\x25" "cd", {0, 3}, kEnds},
        EndsCase{"ebcdic_cr_lf", "ab\r\x25" "cd", {0, 4}, kEnds},
        EndsCase{"ebcdic_lf_cr", "ab\x25\r" "cd", {0, 4}, kEnds},
        EndsCase{"ebcdic_cr_nl", "ab\r\x15" "cd", {0, 4}, kEnds},
        EndsCase{"ebcdic_nl_cr", "ab\x15\r" "cd", {0, 4}, kEnds},
        EndsCase{"ebcdic_nl_lf_twice", "ab\x15\x25" "cd", {0, 3, 4}, kEnds},
        EndsCase{"ebcdic_lf_nl_twice", "ab\x25\x15" "cd", {0, 3, 4}, kEnds},
        EndsCase{"ebcdic_nl_nl", "ab\x15\x15" "cd", {0, 3, 4}, kEnds},
        EndsCase{"ebcdic_cr_nl_lf", "ab\r\x15\x25" "cd", {0, 4, 5}, kEnds},
        EndsCase{"ebcdic_lf_cr_lf_cr", "ab\x25\r\x25\r" "cd", {0, 4, 6}, kEnds},
        EndsCase{"ebcdic_ascii_ends_still", "ab\r\ncd\nef", {0, 4, 7}, kEnds},
        EndsCase{"ebcdic_cr_ascii_lf_nl", "ab\r\n\x15" "cd", {0, 4, 5}, kEnds},
        // Past a run of sixteen, where runs are copied sixteen bytes at a time.
        EndsCase{"ebcdic_after_a_long_run", std::string(37, '\xC1') + "\x25" "cd\x15", {0, 38}, kEnds},
        EndsCase{"ebcdic_cut_at_the_width", std::string(50, '\xC1') + "\x15" "cd", {0, 51}, kEnds, 20},
        EndsCase{"ebcdic_wrapped_full_takes_its_end", std::string(40, '\xC1') + "\x15" "cd",
                 {0, 20, 41}, kEnds | DF_WRAP, 20},
        EndsCase{"ebcdic_records_one_line", "ab\x15" "cd\x25" "ef\x25\r", {0}, DF_CODE_EBCDIC},
        EndsCase{"ebcdic_records_cr_lf_still", "ab\x15\r\n" "cd", {0, 5}, DF_CODE_EBCDIC},
        EndsCase{"ansi_takes_no_ebcdic_ends", "ab\x15" "cd\x25" "ef", {0}, DF_EBCDIC_LINE_ENDS}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The scans for a line end byte, forward and backward, 16 bytes at a time:
// the same answer as a look at every byte, wherever the line ends fall
// among the 16-byte steps.
TEST(LineEndScans, AgreeWithEveryByteLookedAt) {
    std::string bytes(300, 'x');
    // Covers no line end at all, the first and last bytes, both sides of a 16-byte boundary, and a
    // pair lying across one.
    const std::vector<std::vector<int>> kPlaces = {
        {}, {0}, {15}, {16}, {17}, {31, 32}, {100, 101, 102}, {299}, {0, 299}, {47, 200}};
    for (const std::vector<int>& places : kPlaces) {
        std::string s = bytes;
        // Alternates the two bytes so that both are searched for: {31, 32} puts CR at 31 and LF at
        // 32.
        for (size_t k = 0; k < places.size(); ++k) s[static_cast<size_t>(places[k])] = k % 2 ? '\n' : '\r';
        const auto* data = reinterpret_cast<const unsigned char*>(s.data());
        // Seven shares no factor with 16, so the starts pass through every position within a
        // 16-byte step.
        for (int from = 0; from < 300; from += 7) {
            // Starting at from includes the empty range, for which both scans must return from.
            for (int to = from; to <= 300; to += 5) {
                // The plain loops set the convention: first is the index of the first line end, or
                // to if there is none; last is the index just past the final one, or from. For
                // {31, 32} over 0..300 they give 31 and 33.
                int first = from, last = to;
                while (first < to && s[static_cast<size_t>(first)] != '\r' && s[static_cast<size_t>(first)] != '\n') ++first;
                while (last > from && s[static_cast<size_t>(last - 1)] != '\r' && s[static_cast<size_t>(last - 1)] != '\n') --last;
                ASSERT_EQ(textrules::FirstLineEnd(data, from, to), first) << from << " " << to;
                ASSERT_EQ(textrules::LastLineEndBefore(data, from, to), last) << from << " " << to;
            }
        }
    }
}
