// No printer at all: these tests run in a Wine prefix of their own whose
// spooler cannot reach CUPS (tests/windows/print/no-printer.sh), so Wine
// lists no printer. The print commands fail with the common dialog's error
// (or Wine's own box) and leave the window as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print_support.h"
#include "support/dialog_watch.h"
#include "support/win_scratch.h"
#include "viewer/window/print/print_job.h"
#include "viewer/window/viewer.h"

namespace {

// The viewer's own boxes of one command (caption "Ambrel"); Wine's common
// dialog adds its own "install a printer" box, as Windows does.
std::vector<std::string> OwnBoxes(ViewerWindow& w, int command) {
    const printtest::PrintRun run = printtest::Run(w, command);
    EXPECT_EQ(run.printDialogs, 0);
    EXPECT_EQ(run.progressDialogs, 0);
    std::vector<std::string> own;
    for (const wintest::SeenDialog& box : run.boxes)
        if (box.caption == "Ambrel") own.push_back(box.controls.back().second);
    EXPECT_TRUE(IsWindowEnabled(w.hwnd()));
    EXPECT_EQ(g_printJob.abortDialog, nullptr);
    EXPECT_EQ(g_printJob.dialog.hDC, nullptr);
    EXPECT_FALSE(g_printJob.busy);
    return own;
}

TEST(NoPrinter, EveryPrintCommandReportsTheCommonDialogErrorAndNothingElseBreaks) {
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    ASSERT_EQ(needed, 0u) << "this prefix must know no printer";

    ViewerWindow w{640, 480};
    w.Load(winscratch::WriteFile("noprinter.txt", "one\r\ntwo\r\n"));
    const FileOffset top = w.TopOffset();
    // Wine's Print and Print Setup dialogs show their own "install a
    // printer" box and fail without setting the extended error, which then
    // reads as a user's Cancel: no box of ours, and no harm.
    EXPECT_EQ(OwnBoxes(w, IDM_PRINT), std::vector<std::string>{});
    EXPECT_EQ(OwnBoxes(w, IDM_PRINTSETUP), std::vector<std::string>{});

    // Print Page asks for the default printer first, which fails with a code.
    wintest::BeepLog beeps;
    EXPECT_EQ(OwnBoxes(w, IDM_PRINTPAGE),
              std::vector<std::string>{"Common dialog error: 0x1008"});  // PDERR_NODEFAULTPRN
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONHAND});
    // The window still answers the keyboard as before.
    w.Key(VK_DOWN);
    EXPECT_GT(w.TopOffset(), top);
}

}  // namespace
