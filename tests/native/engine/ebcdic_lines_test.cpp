// EBCDIC text read by every part of the engine that finds lines: the
// forward reader (the copy's, the print loop's and kaldo-dump's), the line
// window paging down and up, and the scans for a line's end, the next sure
// line start and a line's start before a point. Each must start lines
// exactly where a plain walk of the rule does: at NL and EBCDIC's LF as at
// CR and LF when the layout asks for EBCDIC's line ends, and only at CR and
// LF when it does not (record files).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "support/scratch.h"
#include "support/window_fixture.h"
#include "tests/shared/ebcdic_text.h"
#include "viewer/engine/line_end_scan.h"
#include "viewer/engine/line_reader.h"

namespace {

using Starts = std::vector<FileOffset>;

struct EbcdicFile {
    const char* name;
    std::string bytes;
};

const std::vector<EbcdicFile>& Files() {
    static const std::vector<EbcdicFile> files = [] {
        std::vector<EbcdicFile> f;
        f.push_back({"lines", ebcdictext::Lines(3, 400000)});
        f.push_back({"short", ebcdictext::Lines(4, 3000)});
        // iconv's output: every line ended by 25 (glibc's EBCDIC-US), the
        // last without one.
        std::string iconv;
        for (int i = 0; i < 3000; ++i) iconv += "\xC1\xC2\xC3\x40\x81\x82\x83\x25";
        f.push_back({"iconv_like", iconv + "\xC5\x95\x84"});
        return f;
    }();
    return files;
}

struct RuleCase {
    const EbcdicFile* file;
    bool ebcdicEnds;  // the layout asks for EBCDIC's line ends
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.file->name << (c.ebcdicEnds ? "/ebcdic_ends" : "/records");
}

std::vector<RuleCase> AllCases() {
    std::vector<RuleCase> cases;
    for (const EbcdicFile& f : Files())
        for (bool ends : {true, false}) cases.push_back({&f, ends});
    return cases;
}

class EbcdicLines : public ::testing::TestWithParam<RuleCase> {
protected:
    std::uint32_t Flags() const {
        return DF_CODE_EBCDIC | DF_EXPAND_TABS | (GetParam().ebcdicEnds ? DF_EBCDIC_LINE_ENDS : 0);
    }
    const std::string& Bytes() const { return GetParam().file->bytes; }
    Starts Want() const { return ebcdictext::LineStarts(Bytes(), GetParam().ebcdicEnds); }
    std::string Path() const {
        return scratch::WriteFile(std::string(GetParam().file->name) +
                                      (GetParam().ebcdicEnds ? "-ends" : "-records"),
                                  Bytes());
    }
    ViewedFile File() const {
        ViewedFile f{};
        std::snprintf(f.path, sizeof f.path, "%s", Path().c_str());
        f.length = static_cast<FileOffset>(Bytes().size());
        return f;
    }
};

// Where the rows of the file's lines start, wrapped `width` wide: every
// byte but a line end's takes one column (a tab shown as its symbol too),
// and a row full to the width takes the line end after it.
Starts RowStarts(const std::string& s, const Starts& lines, bool ebcdicEnds, FileOffset width) {
    Starts rows;
    const auto n = static_cast<FileOffset>(s.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const FileOffset next = k + 1 < lines.size() ? lines[k + 1] : n;
        FileOffset body = lines[k];
        while (body < next &&
               !ebcdictext::EndsLine(static_cast<unsigned char>(s[static_cast<size_t>(body)]),
                                     ebcdicEnds))
            ++body;
        for (FileOffset at = lines[k]; at == lines[k] || at < body; at += width) rows.push_back(at);
    }
    return rows;
}

TEST_P(EbcdicLines, TheReaderStartsALineWhereTheRuleDoes) {
    const ViewedFile file = File();
    for (bool wrap : {false, true}) {
        // Wrapped, tabs show as a symbol: one expanded at the width would
        // go with the row before it.
        const std::uint32_t flags = wrap ? (Flags() & ~DF_EXPAND_TABS) | DF_WRAP : Flags();
        const Layout layout{FormatText, flags, wrap ? 33 : 80, 1};
        LineReader reader(&file, &layout, 0);
        ReadLine line;
        Starts got;
        while (reader.Next(&line)) got.push_back(line.offset);
        EXPECT_EQ(reader.stop(), ReaderStop::EndOfFile);
        const Starts want = wrap ? RowStarts(Bytes(), Want(), GetParam().ebcdicEnds, 33) : Want();
        EXPECT_EQ(got, want) << (wrap ? "wrapped" : "not wrapped");
    }
}

TEST_P(EbcdicLines, TheLineWindowShowsTheRulesLinesDownAndUp) {
    WindowSetup setup;
    setup.flags = Flags();
    setup.pageLines = 37;
    Window w(Path(), setup);
    const FileOffset length = w.file.length;
    std::set<FileOffset> down, up;
    ASSERT_EQ(w.Fill(0), 0u);
    for (int pages = 0; pages < 100000; ++pages) {
        ASSERT_EQ(w.Fault(), "");
        const int top = w.lines.current;
        const int end = std::min<int>(top + setup.pageLines, w.lines.last);
        for (int k = top; k < end; ++k) down.insert(w.Line(k).offset);
        if (w.Line(end).offset >= length) break;
        ASSERT_EQ(w.Fill(w.Line(end).offset), 0u);
    }
    ASSERT_EQ(w.Fill(length), 0u);
    for (int pages = 0; pages < 100000; ++pages) {
        ASSERT_EQ(w.Fault(), "");
        const int top = w.lines.current;
        const int end = std::min<int>(top + setup.pageLines, w.lines.last);
        for (int k = top; k < end; ++k) up.insert(w.Line(k).offset);
        if (w.Line(top).offset == 0) break;
        ASSERT_EQ(w.Move(-setup.pageLines) & ST_ERROR, 0u);
    }
    const Starts want = Want();
    EXPECT_EQ(Starts(down.begin(), down.end()), want);
    EXPECT_EQ(Starts(up.begin(), up.end()), want);
}

TEST_P(EbcdicLines, TheScansFindTheRulesLineEnds) {
    ViewedFile file = File();
    const std::string& s = Bytes();
    const FileOffset n = file.length;
    const bool ebcdic = GetParam().ebcdicEnds;
    auto ends = [&](FileOffset i) {
        return ebcdictext::EndsLine(static_cast<unsigned char>(s[static_cast<size_t>(i)]), ebcdic);
    };
    std::vector<unsigned char> buffer(kReadBlockSize);
    const Starts want = Want();
    // Every offset of a small file; those at and after line ends, and now
    // and then one, of a big one.
    const FileOffset step = n > 20000 ? 4099 : 1;
    for (FileOffset x = 0; x <= n; ++x) {
        const bool nearEnd = (x > 0 && ends(x - 1)) || (x < n && ends(x));
        if (x % step != 0 && !nearEnd) continue;
        StatusWord status = 0;
        // The next sure line start: after a line end and not at another.
        FileOffset sure = x;
        if (x > 0)
            while (sure < n && !(ends(sure - 1) && !ends(sure))) ++sure;
        ASSERT_EQ(NextLineStart(&file, x, n, kOffsetSentinel, Flags(), buffer.data(), kReadBlockSize,
                                &status),
                  sure)
            << "from " << x;
        ASSERT_TRUE(sure == n || std::binary_search(want.begin(), want.end(), sure)) << sure;
        // The start of the line that holds the byte before x: after the last
        // line end byte before x.
        FileOffset before = x;
        while (before > 0 && !ends(before - 1)) --before;
        ASSERT_EQ(LineStartBefore(&file, x, 0, Flags(), buffer.data(), kReadBlockSize, &status),
                  before)
            << "before " << x;
    }
    // From each line's start its end is where the next line starts.
    for (size_t k = 0; k < want.size(); ++k) {
        LineEndFound found{};
        ASSERT_EQ(ScanToLineEnd(&file, want[k], kOffsetSentinel, Flags(), buffer.data(),
                                kReadBlockSize, &found) & ST_ERROR,
                  0u);
        const FileOffset next = k + 1 < want.size() ? want[k + 1] : n;
        ASSERT_EQ(found.end, next) << "line " << k << " at " << want[k];
        ASSERT_EQ(found.ended, k + 1 < want.size() || ends(n - 1)) << "line " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, EbcdicLines, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                             return std::string(info.param.file->name) +
                                    (info.param.ebcdicEnds ? "_ebcdic_ends" : "_records");
                         });

// The other codes take no line ends of EBCDIC's, the bit given or not.
TEST(EbcdicLineEnds, MeanNothingInTheOtherCodes) {
    const std::string bytes = "ab\x15" "cd\x25" "ef\r\ngh";
    const std::string path = scratch::WriteFile("other_codes", bytes);
    ViewedFile file{};
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    for (std::uint32_t code : {0u, DF_CODE_ASCII, DF_CODE_UTF8}) {
        const Layout layout{FormatText, code | DF_EBCDIC_LINE_ENDS, 80, 8};
        LineReader reader(&file, &layout, 0);
        ReadLine line;
        Starts got;
        while (reader.Next(&line)) got.push_back(line.offset);
        EXPECT_EQ(got, (Starts{0, 10})) << "code bits " << code;
    }
}

}  // namespace
