// The remote "[Print]" to KALDO.EXE started with /D, sent by dde-client from
// a process of its own: the whole file goes to the default printer, with no
// dialog for anyone to answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "print_support.h"
#include "support/pump.h"
#include "support/viewer_process.h"
#include "support/win_scratch.h"
#include "viewer/window/viewer.h"

namespace {

TEST(RemotePrint, PrintsTheWholeFileWithoutADialog) {
    if (printtest::OutDir().empty()) GTEST_SKIP() << "no PDF printer was set up";
    std::string text;
    char line[32];
    for (int i = 1; i <= 150; ++i) {
        std::snprintf(line, sizeof line, "remote %03d\r\n", i);
        text += line;
    }
    const std::string path = winscratch::WriteFile("remote.txt", text);
    printtest::Output out("remote.txt");

    wintest::Process viewer;
    ASSERT_TRUE(viewer.Start("/D " + path));
    const HWND window = wintest::WaitForViewerWindow(viewer.pid());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(WaitForInputIdle(viewer.handle(), 15000), 0u);

    // A Print dialog left open would hold the job, and no PDF would come.
    wintest::Process client;
    ASSERT_TRUE(client.Start("execute [Print]", "dde-client.exe"));
    const std::string pdf = out.WaitNew(60000);
    ASSERT_FALSE(pdf.empty()) << "no PDF";
    EXPECT_EQ(client.ExitCodeAfter(15000), 0) << "the transaction is acknowledged";

    std::vector<std::string> body;
    for (const std::string& page : printtest::ReadPages(pdf)) {
        std::vector<std::string> lines = printtest::Lines(page);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].substr(0, path.size()), path) << "the heading: " << lines[0];
        body.insert(body.end(), lines.begin() + 1, lines.end());
    }
    ASSERT_EQ(body.size(), 150u);
    EXPECT_EQ(body.front(), "remote 001");
    EXPECT_EQ(body.back(), "remote 150");

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(viewer.ExitCodeAfter(15000), 0);
}

struct ProgressSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindProgress(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<ProgressSearch*>(p);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    char caption[64] = {};
    GetWindowTextA(w, caption, sizeof caption);
    if (owner != s->pid || !IsWindowVisible(w) || std::string(caption) != "Printing File")
        return TRUE;
    s->found = w;
    return FALSE;
}

// The "Printing File" dialog of a viewer process, once shown; null before.
HWND ProgressDialog(DWORD pid) {
    ProgressSearch search{pid, nullptr};
    EnumWindows(FindProgress, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// "[Exit]" from a DDE client while a long job prints: the job is
// cancelled, the viewer ends, and its DDE service with it. Before, the
// close was dispatched inside the job and its quit message swallowed: a
// process without a window went on printing and never ended. The job is
// started as the File menu starts it: Wine's DDEML holds a second
// conversation's transaction while a remote "[Print]" is being carried out.
TEST(RemotePrint, ExitDuringAJobEndsItAndTheViewer) {
    if (printtest::OutDir().empty()) GTEST_SKIP() << "no PDF printer was set up";
    std::string text;
    char line[40];
    for (int i = 1; i <= 40000; ++i) {
        std::snprintf(line, sizeof line, "long job line %05d\r\n", i);
        text += line;
    }
    const std::string path = winscratch::WriteFile("exit-job.txt", text);

    wintest::Process viewer;
    ASSERT_TRUE(viewer.Start("/D " + path));
    const HWND window = wintest::WaitForViewerWindow(viewer.pid());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(WaitForInputIdle(viewer.handle(), 15000), 0u);

    PostMessageA(window, WM_COMMAND, IDM_PRINTFILE, 0);
    ASSERT_TRUE(PumpUntil([&] { return ProgressDialog(viewer.pid()) != nullptr; }, 30000))
        << "the job started";
    wintest::Process exiting;
    ASSERT_TRUE(exiting.Start("execute [Exit]", "dde-client.exe"));
    EXPECT_EQ(exiting.ExitCodeAfter(30000), 0) << "the Exit is acknowledged";
    EXPECT_EQ(viewer.ExitCodeAfter(30000), 0) << "the viewer ends";
    wintest::Process connecting;
    ASSERT_TRUE(connecting.Start("connect", "dde-client.exe"));
    EXPECT_EQ(connecting.ExitCodeAfter(30000), 3) << "no service \"Ambrel\" is left";
}

}  // namespace
