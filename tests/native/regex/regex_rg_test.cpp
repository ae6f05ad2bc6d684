// The scan against ripgrep: a table of patterns on generated files, every
// match's offset and length compared, at several block sizes so that lines
// and line ends fall across block seams and long lines go through windows.
// rg ends lines at LF alone, so it reads a copy with every CR made an LF:
// the same offsets, the same lines (the patterns here match no empty text).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regex/regex_files.h"
#include "shared/long_files.h"
#include "support/scratch.h"

namespace {

using regexfiles::Match;

// Selects the generated file a case runs on; Bytes maps each value to its generator.
enum class Kind { Log, Csv, Utf8, Long };

// One row of the table. The name becomes part of the test's name and of both scratch files' names,
// so it must be unique and hold only letters, digits and underscores.
struct RgCase {
    const char* name;
    Kind kind;
    const char* pattern;
    bool caseless;
    bool utf8Only;  // the pattern needs UTF-8 mode; else both modes are run
};

// GoogleTest finds this by its name and prints the case's name in place of the struct's raw bytes.
void PrintTo(const RgCase& c, std::ostream* os) { *os << c.name; }

// Cases of one kind get the same bytes, since the generators start from fixed seeds.
std::string Bytes(Kind kind) {
    switch (kind) {
        case Kind::Log: return regexfiles::MixedLog();
        case Kind::Csv: return regexfiles::Csv();
        case Kind::Utf8: return regexfiles::Utf8WithInvalid();
        case Kind::Long: return regexfiles::LongLine(300000);
    }
    return {};
}

// Each entry is block, overlap and lookbehind, in bytes. The small blocks put seams at many places
// within the words and line ends, and the 300000-byte line is far longer than the 4096, 211 and 97
// byte blocks.
const RegexScanSize kSizes[] = {kRegexScan, {4096, 512, 64}, {211, 64, 16}, {97, 40, 8}};

class RegexAgainstRg : public ::testing::TestWithParam<RgCase> {};

// Runs rg once per case and holds the scan to that one answer in each mode and at each size that
// can give it. A missing rg fails the test instead of skipping it.
TEST_P(RegexAgainstRg, SameMatches) {
    ASSERT_TRUE(regexfiles::HaveRg()) << "rg is missing: run scripts/install-deps.sh";
    const RgCase& c = GetParam();
    const std::string bytes = Bytes(c.kind);
    // The scan reads this file with its CRs in place, while rg reads the LF copy. Comparing the
    // two lists works only because both files have the same length and offsets.
    const std::string path = scratch::WriteFile(std::string("rg-") + c.name, bytes);
    const std::string lf = scratch::WriteFile(std::string("rg-lf-") + c.name, regexfiles::LfOnly(bytes));
    const std::vector<Match> want = regexfiles::Rg(lf, c.pattern, c.caseless);
    // Without this, a pattern that matches nowhere would pass by comparing two empty lists.
    ASSERT_FALSE(want.empty()) << "the case must have matches to compare";
    std::int64_t longest = 0;
    // The longest match decides which sizes can take part. One of 50 bytes rules out {97, 40, 8}
    // but not {211, 64, 16}, because the scan may cut a match longer than the overlap.
    for (const Match& m : want) longest = m.second > longest ? m.second : longest;
    // Starts at 1 for a pattern that needs UTF-8 mode; otherwise the byte mode 0 runs first and
    // must give the same list as mode 1.
    for (int utf8 = c.utf8Only ? 1 : 0; utf8 <= 1; ++utf8) {
        // Caseless is the absence of RX_MATCH_CASE, not a flag of its own.
        const std::uint32_t flags = (c.caseless ? 0 : RX_MATCH_CASE) | (utf8 ? RX_UTF8 : 0);
        for (const RegexScanSize& size : kSizes) {
            // Beyond the bound: a match longer than the overlap.
            if (longest > size.overlap) continue;
            SCOPED_TRACE("utf8 " + std::to_string(utf8) + ", block " + std::to_string(size.block));
            // Starts off as something other than 0, so the check below passes only if Scan has
            // stored a result.
            FileOffset status = 1;
            const std::vector<Match> got = regexfiles::Scan(path, c.pattern, flags, size, &status);
            EXPECT_EQ(status, 0);
            EXPECT_EQ(got, want);
            for (const Match& m : got) {
                const std::string text = bytes.substr(static_cast<size_t>(m.first),
                                                      static_cast<size_t>(m.second));
                // Looks at the bytes with their CRs, so a match that runs over a lone CR is named
                // here by its offset, besides making the lists differ.
                EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos)
                    << "a match across a line end at " << m.first;
            }
        }
    }
}

// Some rows work as pairs: the two warn rows share a pattern and differ only in case, and \b must
// keep "warned" out of both. Rows with an ASCII pattern run in both modes; those with Greek,
// Cyrillic or accented letters run in UTF-8 mode alone.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexAgainstRg,
    ::testing::Values(
        RgCase{"log_literal", Kind::Log, "timeout", false, false},
        RgCase{"log_error_number", Kind::Log, "ERROR [0-9]+ timeout", false, false},
        RgCase{"log_alternation", Kind::Log, "(alpha|beta|gamma)_[a-z]+", false, false},
        RgCase{"log_caseless_word", Kind::Log, "\\bwarn(ing)?\\b", true, false},
        RgCase{"log_case_sensitive_word", Kind::Log, "\\bwarn(ing)?\\b", false, false},
        RgCase{"log_timestamp", Kind::Log, "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}", false, false},
        RgCase{"log_line_start", Kind::Log, "^ERROR [0-9]+", false, false},
        RgCase{"log_line_end", Kind::Log, "timeout$", false, false},
        RgCase{"log_whole_line", Kind::Log, "^ERROR 77 timeout$", false, false},
        RgCase{"log_repeat_range", Kind::Log, "a{2,3}", false, false},
        RgCase{"log_class_negated", Kind::Log, "x[^ ]", false, false},
        RgCase{"log_dot_star_to_end", Kind::Log, "delta.*$", false, false},
        RgCase{"csv_first_field", Kind::Csv, "^[0-9]+,", false, false},
        RgCase{"csv_last_field", Kind::Csv, "[^,]+$", false, false},
        RgCase{"csv_amount", Kind::Csv, ",[0-9]+\\.[0-9]{1,2},", false, false},
        RgCase{"csv_caseless_name", Kind::Csv, "ALPHA_ONE|gamma_X", true, false},
        RgCase{"utf8_greek_class", Kind::Utf8, "\\p{Greek}+", false, true},
        RgCase{"utf8_cyrillic_range", Kind::Utf8, "[\xD0\xB0-\xD1\x8F]+", false, true},
        RgCase{"utf8_literal", Kind::Utf8, "caf\xC3\xA9", false, true},
        RgCase{"utf8_caseless_greek", Kind::Utf8, "\xCE\x91\xCE\x92\xCE\x93", true, true},
        RgCase{"utf8_ascii_word", Kind::Utf8, "pla[a-z]n", false, false},
        RgCase{"long_line_error", Kind::Long, "ERROR [0-9]+ timeout", false, false},
        RgCase{"long_line_timestamp", Kind::Long, "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}", false,
               false},
        RgCase{"long_line_word", Kind::Long, "\\bwarn(ing)?\\b", true, false},
        RgCase{"long_line_line_start", Kind::Long, "^[a-zA-Z_0-9]+", false, false}),
    [](const ::testing::TestParamInfo<RgCase>& info) { return std::string(info.param.name); });

}  // namespace

// The awkward files (tests/shared and bench/same-output.sh's): lines longer
// than the block, no line end at all, runs of CR and LF, every byte value,
// Ctrl+Z inside and at the end, NUL bytes, random bytes, Windows-1252 text.
// Matched byte for byte, against rg --no-unicode, whose classes and
// caseless matching are ASCII's as PCRE2's are without UTF. Where the
// dialects part, another reference is used: rg ends lines at LF alone (so
// it reads the LF copy; patterns here match no empty text, which an LF of a
// CR LF would add), and sees a final Ctrl+Z as text (the LF copy drops it);
// lookarounds and backreferences, which rg lacks, are checked against the
// search layer's own reference in tests/native/query.
namespace awkward {

std::vector<std::pair<std::string, std::string>> Files() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const longfiles::Kind& k : longfiles::kKinds)
        if (!k.huge) files.push_back({k.name, longfiles::Bytes(k)});
    for (const char* name : {"cr_only", "lf_only_no_end", "tabs", "ansi_text", "random_binary"})
        files.push_back({name, regexfiles::Awkward(name)});
    return files;
}

struct Pattern {
    const char* pattern;
    bool caseless;
};

const Pattern kPatterns[] = {
    {"line [0-9]+", false},            // literal and class
    {"(ab|cd|wv|vv)[a-z]", false},     // alternation
    {"^[a-z]{2,4}", false},            // anchor and repeat
    {"[a-z]\\t*$", false},             // end anchor
    {"\\bx[0-9a-f]?\\b", false},       // word edges
    // Caseless, a Windows-1252 letter exactly (rg takes no pattern that is
    // not UTF-8: the byte is written as an escape).
    {"CAF\\xE9|PLAIN|LINE 7|caf\\xC9", true},
    {"[\\x80-\\xff]{2}", false},       // high bytes
    {"\\x1a|\\x00\\x00\\x00", false},  // Ctrl+Z and NUL
    {"[^a-z\\t ]{3}", false},          // negated class, never a line end
};

TEST(RegexAwkwardAgainstRg, SameMatchesByteForByte) {
    ASSERT_TRUE(regexfiles::HaveRg()) << "rg is missing: run scripts/install-deps.sh";
    std::int64_t total = 0;
    for (const auto& file : Files()) {
        const std::string path = scratch::WriteFile("awk-" + file.first, file.second);
        const std::string lf =
            scratch::WriteFile("awk-lf-" + file.first, regexfiles::LfOnly(file.second));
        for (const Pattern& p : kPatterns) {
            const std::vector<Match> want = regexfiles::Rg(lf, p.pattern, p.caseless, true);
            total += static_cast<std::int64_t>(want.size());
            std::int64_t longest = 0;
            for (const Match& m : want) longest = m.second > longest ? m.second : longest;
            for (const RegexScanSize& size : kSizes) {
                if (longest > size.overlap) continue;
                SCOPED_TRACE(file.first + ": " + p.pattern + ", block " + std::to_string(size.block));
                FileOffset status = 1;
                EXPECT_EQ(regexfiles::Scan(path, p.pattern, p.caseless ? 0 : RX_MATCH_CASE, size,
                                           &status),
                          want);
                EXPECT_EQ(status, 0);
            }
        }
    }
    EXPECT_GT(total, 10000) << "the table must have matches to compare";
}

}  // namespace awkward
