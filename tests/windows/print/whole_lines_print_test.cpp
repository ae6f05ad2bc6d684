// A print of the file puts whole display lines on paper: read back from the
// PDF, every printed line is a line of the file (cut at the width, with
// " [Truncated...]") or a whole row of it, and " [Incomplete Line...]" only
// closes a last line without a line end; never a piece where the reader's
// room or block ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/basename.h"
#include "print_support.h"
#include "shared/whole_lines.h"
#include "support/win_scratch.h"
#include "viewer/window/print/print_job.h"

namespace {

constexpr char kTruncated[] = " [Truncated...]";
constexpr char kIncomplete[] = " [Incomplete Line...]";
// Enough pages to pass the first place where a batch's room or block ends.
constexpr int kPages = 34;

bool StripEnd(std::string* s, const std::string& tail) {
    if (s->size() < tail.size() || s->compare(s->size() - tail.size(), tail.size(), tail) != 0)
        return false;
    s->resize(s->size() - tail.size());
    return true;
}

// One test a file: each prints 4 jobs, which keeps a test well inside its
// time limit in the emulated 32-bit build too.
class WholeLinesPrint : public ::testing::TestWithParam<int> {};

TEST_P(WholeLinesPrint, EveryPrintedLineIsWhole) {
    if (printtest::OutDir().empty()) GTEST_SKIP() << "no PDF printer was set up";
    const wholelines::LineFile f = wholelines::Files()[static_cast<std::size_t>(GetParam())];
    const std::string bytes = wholelines::BytesOf(f);
    const std::string path = winscratch::WriteFile(std::string(f.name) + ".txt", bytes);
    for (int width : {80, 37})
        for (bool wrap : {false, true}) {
            ResetOptions();
            g_printOptions.flags = PO_FILENAME | PO_PAGENUMBER;
            g_displayOptions.flags = DF_FIXED_LENGTH | DF_EXPAND_TABS | (wrap ? DF_WRAP : 0);
            g_displayOptions.lineLength = width;
            ViewerWindow w(640, 480);
            w.Load(path);
            const std::string what = std::string(f.name) + " width " + std::to_string(width) +
                                     (wrap ? " wrap" : "");
            // cups-pdf drops the leading underscores of a document's name.
            std::string name = BaseName(w.state().file.path);
            name.erase(0, name.find_first_not_of('_'));
            printtest::Output out(name);
            const printtest::PrintRun run = printtest::Run(w, IDM_PRINT, [](HWND d) {
                printtest::ChoosePages(d, 1, kPages);
                printtest::Press(d, IDOK);
            });
            ASSERT_TRUE(run.boxes.empty()) << what;
            const std::string pdf = out.WaitNew();
            ASSERT_FALSE(pdf.empty()) << what << ": no PDF";
            // Blank lines are not read back: rows of no characters are
            // left out of both sides.
            std::vector<wholelines::Row> rows;
            for (wholelines::Row& r : wholelines::RowsOf(f, bytes, width, wrap))
                if (!r.text.empty() || r.truncated || r.incomplete) rows.push_back(r);
            std::size_t k = 0;
            for (const std::string& page : printtest::ReadPages(pdf)) {
                std::vector<std::string> lines = printtest::Lines(page);
                ASSERT_FALSE(lines.empty()) << what;
                lines.erase(lines.begin());  // the heading
                for (std::string line : lines) {
                    ASSERT_LT(k, rows.size()) << what << ": more lines than rows";
                    const bool incomplete = StripEnd(&line, kIncomplete);
                    const bool truncated = StripEnd(&line, kTruncated);
                    EXPECT_EQ(truncated, rows[k].truncated) << what << " row " << k;
                    // A line with both marks shows only the first.
                    EXPECT_EQ(incomplete, rows[k].incomplete && !rows[k].truncated)
                        << what << " row " << k;
                    ASSERT_TRUE(line == rows[k].text)
                        << what << ": printed line " << k << " has " << line.size()
                        << " characters, the row " << rows[k].text.size();
                    ++k;
                }
            }
            EXPECT_TRUE(k == rows.size() || k > 1000) << what << ": " << k << " lines printed";
        }
    winscratch::Remove(path);
}

INSTANTIATE_TEST_SUITE_P(Files, WholeLinesPrint, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(
                                 wholelines::Files()[static_cast<std::size_t>(info.param)].name);
                         });

}  // namespace
