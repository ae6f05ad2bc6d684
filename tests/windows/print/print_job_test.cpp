// Print jobs on the PDF printer, read back from the PDF: the whole file
// through the Print dialog, a page range, a selection, Print Page, form
// feeds, the frozen title, the heading, the empty and the refused cases,
// CANCEL during a long job, Print Setup and one job at a time.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "print_support.h"
#include "shared/long_files.h"
#include "support/pump.h"
#include "support/win_scratch.h"
#include "common/basename.h"
#include "viewer/window/print/print_job.h"
#include "viewer/resources/print_ids.h"

namespace {

using printtest::Lines;
using printtest::Output;
using printtest::ReadPages;


// Prints generated files and reads the resulting PDF back as lines of text. A typical test loads a
// file, sets its options and calls Print, which runs the job and returns one string per page;
// tests that expect a box, a cancel or no PDF call printtest::Run themselves. Numbered lines make
// a lost or misplaced line visible, and Body drops the heading before lines are counted.
// g_printOptions and g_printJob are globals, so options must be set before the job starts, and
// TearDown checks that the job has let go of its state.
std::string Numbered(int count, const char* prefix = "line ") {
    std::string s;
    char text[32];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(text, sizeof text, "%s%03d\r\n", prefix, i);
        s += text;
    }
    return s;
}

// The body lines of a page (its first line is the heading).
std::vector<std::string> Body(const std::string& page) {
    std::vector<std::string> lines = Lines(page);
    // A page without text has no heading to drop, and erasing from an empty vector is undefined.
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

// Holds one window per test and checks afterwards that no job is left behind: window enabled, no
// abort dialog, no printer DC, not busy. A cancelled or refused job must meet this as well.
class PrintJob : public ::testing::Test {
protected:
    void SetUp() override {
        if (printtest::OutDir().empty()) GTEST_SKIP() << "no PDF printer was set up";
        // Assigned whole, not added to, so the heading starts out with just the file name and the
        // page number that the tests look for.
        g_printOptions.flags = PO_FILENAME | PO_PAGENUMBER;
    }
    void TearDown() override {
        EXPECT_TRUE(IsWindowEnabled(w.hwnd())) << "the window is enabled again";
        EXPECT_EQ(g_printJob.abortDialog, nullptr);
        EXPECT_EQ(g_printJob.dialog.hDC, nullptr);
        EXPECT_FALSE(g_printJob.busy);
    }
    // Prints and reads back; empty when no PDF came.
    std::vector<std::string> Print(int command, const printtest::Action& dialog = nullptr,
                                   printtest::PrintRun* run = nullptr) {
        // The name comes from the window's file, so one must be loaded first. The Output is made
        // before the job so that the job's PDF counts as new.
        Output out(BaseName(w.state().file.path));
        printtest::PrintRun r = printtest::Run(w, command, dialog);
        if (run != nullptr) *run = r;
        EXPECT_TRUE(r.boxes.empty()) << (r.boxes.empty() ? "" : r.boxes[0].controls.back().second);
        const std::string pdf = out.WaitNew();
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which this
        // function cannot do.
        EXPECT_FALSE(pdf.empty()) << "no PDF";
        return pdf.empty() ? std::vector<std::string>{} : ReadPages(pdf);
    }
    ViewerWindow w{640, 480};
};

TEST_F(PrintJob, WholeFilePagesRangeAndTheDialogsLines) {
    const std::string path = winscratch::WriteFile("whole.txt", Numbered(300));
    w.Load(path);
    printtest::PrintRun run;
    const auto all = Print(IDM_PRINT, nullptr, &run);
    EXPECT_EQ(run.printDialogs, 1);
    ASSERT_GE(all.size(), 4u);
    std::vector<std::string> lines;
    for (size_t k = 0; k < all.size(); ++k) {
        const auto page = Lines(all[k]);
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page[0].substr(0, 9), "whole.txt") << page[0];
        // "Page 10" is a character longer than "Page 9", so the tail compared below is as long as
        // the expected text.
        const std::string number = "Page " + std::to_string(k + 1);
        EXPECT_EQ(page[0].substr(page[0].size() - number.size()), number) << page[0];
        for (const auto& l : Body(all[k])) lines.push_back(l);
    }
    // The count together with both ends catches a line lost or printed twice at a page break.
    ASSERT_EQ(lines.size(), 300u);
    EXPECT_EQ(lines.front(), "line 001");
    EXPECT_EQ(lines.back(), "line 300");

    const auto part = Print(IDM_PRINT, [](HWND d) {
        printtest::ChoosePages(d, 3, 4);
        printtest::Press(d, IDOK);
    });
    ASSERT_EQ(part.size(), 2u);
    // The headings are compared too, so a range keeps the numbers of the full print: its first
    // page still says "Page 3".
    EXPECT_EQ(part[0], all[2]);
    EXPECT_EQ(part[1], all[3]);
}

TEST_F(PrintJob, ASelectionStartingInsideALine) {
    const std::string text = Numbered(200);
    const std::string path = winscratch::WriteFile("sel.txt", text);
    w.Load(path);
    w.state().selStart = static_cast<FileOffset>(text.find("line 010")) + 5;
    w.state().selEnd = static_cast<FileOffset>(text.find("line 020")) + 1;
    const auto pages = Print(IDM_PRINT, [](HWND d) {
        printtest::ChooseSelection(d);
        printtest::Press(d, IDOK);
    });
    ASSERT_EQ(pages.size(), 1u);
    const auto body = Body(pages[0]);
    ASSERT_EQ(body.size(), 11u);
    EXPECT_EQ(body.front(), "010");
    EXPECT_EQ(body.back(), "line 020");
}

TEST_F(PrintJob, PrintPageIsOnePageNumberedOneFromTheTopLine) {
    const std::string text = Numbered(400);
    const std::string path = winscratch::WriteFile("page.txt", text);
    w.Load(path);
    // Moves away from the top, so that a job starting at the beginning of the file would fail the
    // comparison with the top line.
    for (int k = 0; k < 5; ++k) w.Key(VK_NEXT);
    const std::string top = w.LineText(0);
    ASSERT_NE(top, "line 001");
    printtest::PrintRun run;
    const auto pages = Print(IDM_PRINTPAGE, nullptr, &run);
    EXPECT_EQ(run.printDialogs, 0) << "no dialog";
    ASSERT_EQ(pages.size(), 1u);
    const auto lines = Lines(pages[0]);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 6), "Page 1");
    EXPECT_EQ(lines[1], top);
}

// Near the end of an 8 GiB file: a selection of the last lines but one, over
// more than a page, and Print Page from the top line after End (offsets past
// 4 GiB in the job and its range).
TEST_F(PrintJob, NearTheEndOfAnEightGiBFileASelectionAndPrintPage) {
    const long long length = 8LL << 30;
    const std::string tail = "\r\n" + Numbered(120, "tail ");
    const std::string path = winscratch::SparseFile("far-print.bin", length,
                                                    length - (long long)tail.size(), tail);
    w.Load(path);
    // The tail is 2 + 120 * 10 = 1202 bytes; skipping its leading line end puts the start at
    // length - 1200.
    const FileOffset first = length - (long long)tail.size() + 2;  // "tail 001"
    w.state().selStart = first;
    w.state().selEnd = length - (long long)Numbered(1).size();  // before "tail 120"
    const auto pages = Print(IDM_PRINT, [](HWND d) {
        printtest::ChooseSelection(d);
        printtest::Press(d, IDOK);
    });
    ASSERT_GE(pages.size(), 2u);
    std::vector<std::string> body;
    for (const auto& page : pages)
        for (const auto& l : Body(page)) body.push_back(l);
    ASSERT_EQ(body.size(), 119u);
    EXPECT_EQ(body.front(), "tail 001");
    EXPECT_EQ(body.back(), "tail 119");

    w.state().selStart = w.state().selEnd = -1;
    w.Key(VK_END);
    const std::string top = w.LineText(0);
    // The page must start inside the tail; above it the sparse file holds nothing but zero bytes.
    ASSERT_EQ(top.substr(0, 5), "tail ");
    const auto page = Print(IDM_PRINTPAGE);
    ASSERT_EQ(page.size(), 1u);
    const auto lines = Lines(page[0]);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], top);
    EXPECT_EQ(lines.back(), "tail 120");
    winscratch::Remove(path);
}

TEST_F(PrintJob, FormFeedsBreakThePageButNotInEbcdic) {
    const std::string path = winscratch::WriteFile("feeds.txt", "first\r\nabc\fdef\r\nlast\r\n");
    w.Load(path);
    // The form feed inside the second line then ends the page on the spot: "abc" closes page 1 and
    // "def" opens page 2.
    g_printOptions.flags |= PO_EJECT_FF;
    auto pages = Print(IDM_PRINTFILE);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Body(pages[0]), (std::vector<std::string>{"first", "abc"}));
    EXPECT_EQ(Body(pages[1]), (std::vector<std::string>{"def", "last"}));
    // PO_EJECT_FF stays set, so the single page comes from the change of character code alone.
    g_displayOptions.charCode = 2;
    ApplyCharCode();
    pages = Print(IDM_PRINTFILE);
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(PrintJob, FrozenTitleOnEveryPageWhenAsked) {
    const std::string text = "NAME   VALUE\r\n" + Numbered(200);
    const std::string path = winscratch::WriteFile("title.txt", text);
    w.Load(path);
    // A selection inside the first line marks the title for the freeze command below.
    w.state().selStart = 0;
    w.state().selEnd = 1;
    w.Command(IDM_FREEZETITLE);
    ASSERT_GT(w.state().titleLines.capacity, 0);
    g_printOptions.flags |= PO_PAGE_TITLES;
    const auto pages = Print(IDM_PRINTFILE);
    ASSERT_GE(pages.size(), 3u);
    for (const auto& page : pages) EXPECT_EQ(Body(page).at(0), "NAME   VALUE");
}

TEST_F(PrintJob, HeadingWithFullPathDateAndTimeFromTheRegionalSettings) {
    const std::string path = winscratch::WriteFile("dated.txt", Numbered(10));
    w.Load(path);
    // Set before printing, as the heading is formatted from them: iTime 1 asks for the 24-hour
    // clock and sTime puts a point after the hour, as in " 09.".
    printtest::IntlKey picture("sShortDate", "yyyy-MM-dd"), clock("iTime", "1"), sep("sTime", ".");
    g_printOptions.flags = PO_FULLPATH | PO_FILENAME | PO_DATETIME | PO_PAGENUMBER;
    SYSTEMTIME before;
    GetLocalTime(&before);
    const auto pages = Print(IDM_PRINTFILE);
    ASSERT_EQ(pages.size(), 1u);
    const std::string heading = Lines(pages[0]).at(0);
    EXPECT_EQ(heading.substr(0, path.size()), path) << heading;
    char date[32], time[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d ", before.wYear, before.wMonth, before.wDay);
    // Stops after the hour, since the minute may pass between this reading and the printing of the
    // heading.
    std::snprintf(time, sizeof time, " %02d.", before.wHour);
    // pdftotext -layout widens the blanks between the date and the time.
    EXPECT_NE(heading.find(date), std::string::npos) << heading << " / " << date;
    EXPECT_GT(heading.find(time), heading.find(date)) << heading << " / " << time;
    EXPECT_EQ(heading.substr(heading.size() - 6), "Page 1");
}

TEST_F(PrintJob, AnEmptyFileAndARangePastTheEndPrintNothing) {
    const std::string path = winscratch::WriteFile("empty.txt", "");
    w.Load(path);
    auto run = printtest::Run(w, IDM_PRINT);
    EXPECT_EQ(run.printDialogs, 1);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_TRUE(run.boxes[0].Shows("Nothing was printed."));
    // Through the dialog an empty file gets a message; Print Page ends without one.
    run = printtest::Run(w, IDM_PRINTPAGE);
    EXPECT_EQ(run.printDialogs + run.progressDialogs, 0);
    EXPECT_TRUE(run.boxes.empty());

    w.Load(winscratch::WriteFile("short.txt", Numbered(20)));
    // Twenty lines do not reach a seventh page, so the whole range lies past the end.
    run = printtest::Run(w, IDM_PRINT, [](HWND d) {
        printtest::ChoosePages(d, 7, 9);
        printtest::Press(d, IDOK);
    });
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].caption, "Ambrel");
    EXPECT_TRUE(run.boxes[0].Shows("Nothing was printed."));
}

TEST_F(PrintJob, MarginsLeavingLessThanThreeLinesAndCancelInThePrintDialog) {
    w.Load(winscratch::WriteFile("margins.txt", Numbered(20)));
    // 400 hundredths of an inch on each side take 8 inches off the page's width.
    g_printOptions.marginLeft = 400;
    g_printOptions.marginRight = 400;
    wintest::BeepLog beeps;
    auto run = printtest::Run(w, IDM_PRINTPAGE);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_TRUE(run.boxes[0].Shows("Invalid page margins, nothing printed!"));
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONHAND});
    // With the margins back at 0, the user's Cancel is what stops the next job.
    g_printOptions.marginLeft = g_printOptions.marginRight = 0;

    beeps.Clear();
    w.Load(winscratch::WriteFile("cancelled.txt", Numbered(20)));
    Output out("cancelled.txt");
    run = printtest::Run(w, IDM_PRINT, [](HWND d) { printtest::Press(d, IDCANCEL); });
    EXPECT_EQ(run.printDialogs, 1);
    EXPECT_EQ(run.progressDialogs, 0);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_TRUE(beeps.beeps().empty());
    EXPECT_TRUE(out.NoneNew(1500));
}

// The progress dialog the cancel test watches, and what it last showed.
HWND g_progressDialog;
// Global because a timer procedure gets no pointer from its caller through which to reach a test's
// locals.
std::string g_progress;

// A timer procedure (the system's calling convention, which a lambda lacks
// in 32 bits): reads the progress and cancels once page 3 goes out.
VOID CALLBACK CancelAtPageThree(HWND, UINT, UINT_PTR id, DWORD) {
    char text[64] = {};
    GetDlgItemTextA(g_progressDialog, IDC_PRINT_PROGRESS, text, sizeof text);
    g_progress = text;
    // Ticks that find another text return with the timer still running, so the next one looks
    // again.
    if (g_progress != "Printing page 3") return;
    // Stopped before the cancel, so that no later tick presses it again. The timer belongs to no
    // window and is known by the id passed in.
    KillTimer(nullptr, id);
    printtest::Press(g_progressDialog, IDCANCEL);
}

TEST_F(PrintJob, CancelDuringALongJobEndsItAndTheNextJobIsWhole) {
    w.Load(winscratch::WriteFile("long.txt", Numbered(20000)));
    // The dialog is handed over inside the job's own message pumping, which
    // must go on: a timer watches the progress and cancels, as a user does,
    // once some pages went out.
    std::string& progress = g_progress;
    bool disabled = false;
    progress.clear();
    auto run = printtest::Run(w, IDM_PRINTFILE, nullptr, [&](HWND d) {
        g_progressDialog = d;
        // Read here because the window is enabled again by the time Run returns.
        disabled = !IsWindowEnabled(w.hwnd());
        // Without a window the timer's messages go to the thread's queue, and the job's own
        // pumping runs the callback every 10 ms or so.
        SetTimer(nullptr, 0, 10, CancelAtPageThree);
    });
    EXPECT_TRUE(disabled) << "the window is disabled while the job runs";
    EXPECT_EQ(progress, "Printing page 3");
    EXPECT_EQ(run.progressDialogs, 1);
    ASSERT_EQ(run.progressLines.size(), 2u);
    EXPECT_EQ(run.progressLines[0], "Printing long.txt");
    EXPECT_EQ(run.progressLines[1],
              "on the " + printtest::QueueName() + " on CUPS:" + printtest::QueueName());
    EXPECT_TRUE(run.boxes.empty()) << "a cancelled job ends silently";
    EXPECT_TRUE(IsWindowEnabled(w.hwnd()));
    // The cancel request must not outlive its job; the five-line job below then has to come out
    // whole.
    EXPECT_EQ(g_printJob.abortRequested, 0);

    w.Load(winscratch::WriteFile("after.txt", Numbered(5)));
    const auto pages = Print(IDM_PRINTFILE);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Body(pages[0]).size(), 5u);
}

// The files users open that are not tidy text print and end.
TEST_F(PrintJob, AFileOfOneLongLineAndOneWithoutLineEndsPrintAndEnd) {
    for (int kind : {2, 1}) {
        const std::string name = kind == 2 ? "oneline.bin" : "zeros.bin";
        w.Load(winscratch::WriteFile(name, longfiles::Bytes(longfiles::kKinds[kind])));
        const auto pages = Print(IDM_PRINTFILE);
        // What matters is that Print returns with a PDF; how many pages it has is left open.
        EXPECT_GE(pages.size(), 1u) << name;
    }
}

TEST_F(PrintJob, ASecondRequestDuringAJobBeepsAndTheJobGoesOn) {
    w.Load(winscratch::WriteFile("two.txt", Numbered(3000)));
    wintest::BeepLog beeps;
    LRESULT second = -1;
    Output out("two.txt");
    // The lambda runs while the first job has its progress dialog up, so the command sent from it
    // reaches the viewer in the middle of that job.
    const auto run = printtest::Run(w, IDM_PRINTFILE, nullptr, [&](HWND) {
        beeps.Clear();
        // What the DDE callback does with a remote "[Print]".
        second = SendMessageA(w.hwnd(), WM_COMMAND, IDM_PRINTFILE, 1);
    });
    EXPECT_EQ(second, 0);
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(run.progressDialogs, 1) << "no second job";
    EXPECT_TRUE(run.boxes.empty());
    const std::string pdf = out.WaitNew();
    ASSERT_FALSE(pdf.empty());
    std::vector<std::string> lines;
    for (const auto& page : ReadPages(pdf))
        for (const auto& l : Body(page)) lines.push_back(l);
    // All 3000 lines show that the refused request did not disturb the running job.
    EXPECT_EQ(lines.size(), 3000u);
    EXPECT_TRUE(out.NoneNew(1000));
}

TEST_F(PrintJob, PrintSetupChoosesThePrinterThatPrintPageThenUses) {
    if (printtest::OutDir(2).empty()) GTEST_SKIP() << "no second PDF printer";
    w.Load(winscratch::WriteFile("setup.txt", Numbered(30)));
    const std::string second = printtest::QueueName(2);
    const auto run = printtest::Run(w, IDM_PRINTSETUP, [&](HWND d) {
        HWND list = GetDlgItem(d, 0x470);
        SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(second.c_str()));
        // CB_SELECTSTRING changes the selection silently, so the dialog learns of the new printer
        // through this message.
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(0x470, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        printtest::Press(d, IDOK);
    });
    EXPECT_EQ(run.printDialogs, 1);
    EXPECT_TRUE(run.boxes.empty());
    // One Output per printer, both made before Print Page: the PDF must arrive at the second and
    // none at the first.
    Output first("setup.txt", 1), other("setup.txt", 2);
    const auto page = printtest::Run(w, IDM_PRINTPAGE);
    EXPECT_EQ(page.printDialogs, 0);
    ASSERT_EQ(page.progressLines.size(), 2u);
    EXPECT_EQ(page.progressLines[1], "on the " + second + " on CUPS:" + second);
    const std::string pdf = other.WaitNew();
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(Body(ReadPages(pdf).at(0)).at(0), "line 001");
    EXPECT_TRUE(first.NoneNew(500));
    // Back to the default printer for the other tests.
    printtest::Run(w, IDM_PRINTSETUP, [&](HWND d) {
        HWND list = GetDlgItem(d, 0x470);
        SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(printtest::QueueName(1).c_str()));
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(0x470, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        printtest::Press(d, IDOK);
    });
}

}  // namespace
