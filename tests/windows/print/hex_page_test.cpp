// A Hex Dump page on the printer: the print font has fixed pitch, so the
// columns line up. The page's picture is kept for a look
// (build/print-out/hex-page.png).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "print_support.h"
#include "support/win_scratch.h"
#include "viewer/window/print/print_font.h"

namespace {

TEST(HexPage, TheColumnsOfAPrintedHexDumpLineUp) {
    if (printtest::OutDir().empty()) GTEST_SKIP() << "no PDF printer was set up";
    ViewerWindow w{640, 480};
    std::string bytes;
    // Printable bytes only: pdftotext writes others as UTF-8 or blanks.
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(0x21 + i * 7 % 94);
    w.Load(winscratch::WriteFile("hexpage.bin", bytes));
    w.Command(IDM_HEX);
    g_printOptions.flags = PO_FILENAME | PO_PAGENUMBER;
    printtest::Output out("hexpage.bin");
    const auto run = printtest::Run(w, IDM_PRINTPAGE);
    EXPECT_TRUE(run.boxes.empty());
    const std::string pdf = out.WaitNew();
    ASSERT_FALSE(pdf.empty());
    const auto pages = printtest::ReadPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const auto lines = printtest::Lines(pages[0]);
    ASSERT_GT(lines.size(), 10u);
    // Fixed pitch: every dump line is laid out at the same columns, so the
    // character column starts at the same place in each.
    const size_t width = lines[1].size();
    for (size_t k = 1; k + 1 < lines.size(); ++k) EXPECT_EQ(lines[k].size(), width) << lines[k];
    const std::string png = printtest::OutDir() + "/../hex-page.png";
    EXPECT_TRUE(printtest::Picture(pdf, png));
}

TEST(HexPage, ThePrintFontHasFixedPitchOnThePrinter) {
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!PrintDlgA(&pd) || pd.hDC == nullptr) GTEST_SKIP() << "no printer";
    for (const char* face : {"Courier", "Fixedsys", "Arial"}) {
        std::strcpy(g_displayOptions.logFont.lfFaceName, face);
        PrintFont font(pd.hDC, GetDeviceCaps(pd.hDC, LOGPIXELSY));
        EXPECT_EQ(font.metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << face;
        EXPECT_GT(font.metrics().tmAveCharWidth, 0);
    }
    DeleteDC(pd.hDC);
    ResetOptions();
}

}  // namespace
