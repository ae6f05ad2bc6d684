// One line of the file is one line of a forward read, whatever the reader's
// own limits: a line is never split where a batch's text room or block
// ends. Without wrap a line of the file is one display line, cut at the
// width; with wrap a line of n plain characters is max(1, ceil(n / width))
// rows, each of the width but the last. Checked on the line reader that the
// clipboard copy and printing use, and on kaldo-dump's output.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/dump_run.h"
#include "support/scratch.h"
#include "tests/shared/whole_lines.h"
#include "viewer/engine/line_reader.h"

namespace {

using wholelines::BytesOf;
using wholelines::Files;
using wholelines::LineFile;

std::int64_t Rows(const LineFile& f, std::int32_t width, bool wrap) {
    return wholelines::RowCount(f, width, wrap);
}

struct Layouts {
    std::int32_t width;
    bool wrap;
};
const Layouts kLayouts[] = {{80, false}, {80, true}, {37, false}, {37, true}};

TEST(WholeLines, TheReaderHandsOutEveryLineWhole) {
    for (const LineFile& f : Files()) {
        const std::string bytes = BytesOf(f);
        const std::string path = scratch::WriteFile(f.name, bytes);
        ViewedFile file{};
        std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
        for (const Layouts& l : kLayouts) {
            const Layout layout{FormatText, (l.wrap ? DF_WRAP : 0) | DF_EXPAND_TABS, l.width, 8};
            LineReader reader(&file, &layout, 0);
            ReadLine line;
            std::int64_t rows = 0;
            size_t physical = 0;     // the file line the rows belong to
            size_t column = 0;       // of that line, shown so far
            FileOffset lineStart = 0;
            bool whole = true;
            while (reader.Next(&line)) {
                ++rows;
                const size_t n = f.lengths[physical];
                const size_t shown = static_cast<size_t>(line.length);
                // Each row shows the next characters of its line: the width,
                // or what is left of it.
                const size_t want = std::min<size_t>(static_cast<size_t>(l.width), n - column);
                if (shown != want || line.offset != lineStart + static_cast<FileOffset>(column)) {
                    ADD_FAILURE() << f.name << " width " << l.width << (l.wrap ? " wrap" : "")
                                  << ": row " << rows << " at " << line.offset << " shows " << shown
                                  << " characters, not " << want;
                    whole = false;
                    break;
                }
                column += shown;
                if (!l.wrap || column >= n) {
                    // The line is done: the next row begins after its line end.
                    const bool last = physical + 1 == f.lengths.size();
                    const FileOffset next =
                        lineStart + static_cast<FileOffset>(n) + (last && !f.lastEnded ? 0 : 2);
                    EXPECT_EQ(line.end, next) << f.name << " row " << rows;
                    EXPECT_EQ((line.flags & LF_TRUNCATED) != 0, !l.wrap && n > static_cast<size_t>(l.width))
                        << f.name << " row " << rows;
                    // Without a line end the last row is incomplete, unless it
                    // is wrapped full to the width.
                    const bool full = l.wrap && shown == static_cast<size_t>(l.width);
                    EXPECT_EQ((line.flags & LF_INCOMPLETE) != 0, last && !f.lastEnded && !full)
                        << f.name << " row " << rows;
                    lineStart = next;
                    column = 0;
                    ++physical;
                } else {
                    EXPECT_EQ(line.flags, 0u) << f.name << " row " << rows;
                }
            }
            if (!whole) continue;
            EXPECT_EQ(reader.stop(), ReaderStop::EndOfFile);
            EXPECT_EQ(physical, f.lengths.size()) << f.name;
            EXPECT_EQ(rows, Rows(f, l.width, l.wrap))
                << f.name << " width " << l.width << (l.wrap ? " wrap" : "");
        }
        scratch::Remove(path);
    }
}

// kaldo-dump prints a line of output per display line: `wc -l` of it is the
// file's line count without wrap, and the rows with wrap.
TEST(WholeLines, KaldoDumpPrintsEveryLineWhole) {
    if (!HaveDumpTool()) GTEST_SKIP() << "KALDO_BUILD_DIR not set";
    for (const LineFile& f : Files()) {
        const std::string path = scratch::WriteFile(f.name, BytesOf(f));
        for (const Layouts& l : kLayouts)
            for (bool counted : {false, true}) {
                // --count takes the batches' way, without it the chunks'.
                std::vector<std::string> args = {"--width", std::to_string(l.width)};
                if (l.wrap) args.push_back("--wrap");
                if (counted) args.insert(args.end(), {"--count", "100000000"});
                args.push_back(path);
                const DumpRun r = RunDump(args);
                ASSERT_EQ(r.status, 0);
                std::int64_t lines = 0;
                for (char c : r.out) lines += c == '\n';
                EXPECT_EQ(lines, Rows(f, l.width, l.wrap))
                    << f.name << " width " << l.width << (l.wrap ? " wrap" : "")
                    << (counted ? " counted" : "");
            }
        scratch::Remove(path);
    }
}

}  // namespace
