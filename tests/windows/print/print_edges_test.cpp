// Printing at the edges, read back from the PDF: form feeds in a dump, the
// right margin that nothing passes, a job with nothing to print, margins
// from a hand-edited settings file.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "print_support.h"
#include "support/win_scratch.h"
#include "common/basename.h"
#include "viewer/window/print/print_job.h"

namespace {

using printtest::Output;

class PrintEdges : public ::testing::Test {
protected:
    void SetUp() override {
        if (printtest::OutDir().empty()) GTEST_SKIP() << "no PDF printer was set up";
        g_printOptions.flags = PO_FILENAME | PO_PAGENUMBER;
    }
    void TearDown() override {
        EXPECT_TRUE(IsWindowEnabled(w.hwnd()));
        EXPECT_FALSE(g_printJob.busy);
        EXPECT_FALSE(g_printJob.documentOpen);
        ResetOptions();
    }
    // The PDF of one job of the whole file; "" when none came.
    std::string PrintWhole() {
        Output out(BaseName(w.state().file.path));
        const printtest::PrintRun run = printtest::Run(w, IDM_PRINTFILE);
        EXPECT_TRUE(run.boxes.empty());
        return out.WaitNew();
    }
    ViewerWindow w{640, 480};
};

// "Eject on form feeds" ends pages in Text only: a dump of every byte value
// (sixteen 0C bytes among them) prints the same pages with it as without.
TEST_F(PrintEdges, FormFeedsDoNotSplitDumpRows) {
    std::string bytes;
    for (int k = 0; k < 16; ++k)
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    w.Load(winscratch::WriteFile("every-byte.bin", bytes));
    for (int format : {IDM_HEX, IDM_RAW}) {
        SCOPED_TRACE(format);
        w.Command(format);
        std::vector<std::string> pages[2];
        for (int eject = 0; eject < 2; ++eject) {
            g_printOptions.flags = PO_PAGENUMBER | (eject ? PO_EJECT_FF : 0);
            const std::string pdf = PrintWhole();
            ASSERT_FALSE(pdf.empty());
            pages[eject] = printtest::ReadPages(pdf);
        }
        ASSERT_FALSE(pages[0].empty());
        EXPECT_EQ(pages[1].size(), pages[0].size());
        if (format == IDM_HEX) {
            size_t rows = 0;
            for (const std::string& page : pages[1]) rows += printtest::Lines(page).size() - 1;
            EXPECT_EQ(rows, 256u) << "16 bytes a row, every row whole";
        }
    }
}

// Nothing passes the right margin: a line as wide as the page, and the
// markers after a cut line, which keep only what fits ("GHI" stays whole).
TEST_F(PrintEdges, TextAndMarkersStayInsideTheRightMargin) {
    const double edge = printtest::RightEdgePoints(0);
    ASSERT_GT(edge, 0);
    struct Case {
        const char* name;
        std::string text;
        std::uint32_t flags;    // added to the Text format's
        int lineLength;
        const char* lastWord;   // of the line's own text
    } cases[] = {
        {"full_width", std::string(99, 'W') + "\r\n", 0, 0, nullptr},
        {"truncated_at_the_page_width", std::string(96, 'y') + "GHI" + std::string(40, 'z') + "\r\n",
         0, 0, "GHI"},
        {"incomplete_near_the_edge", std::string(77, 'x') + "ABCDEFGHI", 0, 0, "GHI"},
        {"truncated_at_a_fixed_length", std::string(85, 'y') + "GHI" + std::string(40, 'z') + "\r\n",
         DF_FIXED_LENGTH, 88, "GHI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Load(winscratch::WriteFile(std::string("edge-") + c.name + ".txt", c.text));
        g_displayOptions.flags |= c.flags;
        g_displayOptions.lineLength = c.lineLength > 0 ? c.lineLength : 127;
        const std::string pdf = PrintWhole();
        g_displayOptions.flags &= ~c.flags;
        ASSERT_FALSE(pdf.empty());
        const std::vector<printtest::Word> words = printtest::Words(pdf);
        ASSERT_GE(words.size(), 2u);
        bool seen = c.lastWord == nullptr;
        for (const printtest::Word& word : words) {
            EXPECT_LE(word.xMax, edge + 0.5) << word.text;
            if (c.lastWord != nullptr && word.text.size() >= 3 &&
                word.text.compare(word.text.size() - 3, 3, c.lastWord) == 0)
                seen = true;
        }
        EXPECT_TRUE(seen) << "the line's last characters are printed whole";
    }
}

// A job that will print nothing hands the spooler nothing: an empty file
// through the Print dialog, and a page range past the end.
TEST_F(PrintEdges, NothingToPrintStartsNoJob) {
    w.Load(winscratch::WriteFile("nothing.txt", ""));
    Output empty("nothing.txt");
    auto run = printtest::Run(w, IDM_PRINT);
    EXPECT_EQ(run.printDialogs, 1);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_TRUE(run.boxes[0].Shows("Nothing was printed."));
    EXPECT_TRUE(empty.NoneNew(3000)) << "no document for an empty file";

    std::string text;
    for (int i = 1; i <= 20; ++i) text += "row " + std::to_string(i) + "\r\n";
    w.Load(winscratch::WriteFile("past-the-end.txt", text));
    Output past("past-the-end.txt");
    run = printtest::Run(w, IDM_PRINT, [](HWND d) {
        printtest::ChoosePages(d, 7, 9);
        printtest::Press(d, IDOK);
    });
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_TRUE(run.boxes[0].Shows("Nothing was printed."));
    EXPECT_TRUE(past.NoneNew(3000)) << "no blank page for a range past the end";
}

// Margins as a hand-edited "PageMargins" may give them: sums past 32 bits
// and margins off the page are refused, as too wide margins are.
TEST_F(PrintEdges, MarginsFromTheSettingsFileThatDoNotFitAreRefused) {
    w.Load(winscratch::WriteFile("margins-edited.txt", "one\r\ntwo\r\n"));
    struct Case {
        std::int32_t top, left, right, bottom;
    } cases[] = {
        {0, INT_MAX, INT_MAX, 0},
        {INT_MAX, 0, 0, INT_MAX},
        {0, 2000000000, -2000000000, 0},
        {INT_MIN, 0, 0, INT_MIN},
        {0, -50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        g_printOptions.marginTop = c.top;
        g_printOptions.marginLeft = c.left;
        g_printOptions.marginRight = c.right;
        g_printOptions.marginBottom = c.bottom;
        Output out("margins-edited.txt");
        wintest::BeepLog beeps;
        const auto run = printtest::Run(w, IDM_PRINTPAGE);
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_TRUE(run.boxes[0].Shows("Invalid page margins, nothing printed!"));
        EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONHAND});
        EXPECT_TRUE(out.NoneNew(1500));
    }
}

}  // namespace
