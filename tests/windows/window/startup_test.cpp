// KALDO.EXE started as a process, as a user starts it.
#include <gtest/gtest.h>

#include <string>

#include "support/pump.h"
#include "support/viewer_process.h"
#include "support/win_scratch.h"
#include "viewer/window/viewer.h"

namespace {

using wintest::Process;
using wintest::WaitForViewerWindow;

// Finds the window by the process id, then checks caption, style and visibility from outside
// before closing it with a posted message, as another program would have to.
TEST(Startup, ShowsTheMainWindowAndEndsCleanlyWhenClosed) {
    std::string file = winscratch::WriteFile("hello.txt", "hello\r\n");
    Process viewer;
    ASSERT_TRUE(viewer.Start("\"" + file + "\""));
    HWND window = WaitForViewerWindow(viewer.pid());
    ASSERT_NE(window, nullptr) << "no window of class KALDO appeared";

    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    // rfind with position 0 can match only at the start, so this checks a prefix and leaves the
    // rest of the caption free.
    EXPECT_EQ(std::string(caption).rfind(kAppTitle, 0), 0u) << caption;
    LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN),
              WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN);
    // The window can exist before it is shown, hence the wait of up to 5 seconds. Its result is
    // dropped because the next line checks the same condition.
    PumpUntil([&] { return IsWindowVisible(window) != 0; }, 5000);
    EXPECT_TRUE(IsWindowVisible(window));

    PostMessageA(window, WM_CLOSE, 0, 0);
    // An ASSERT, because a process still running has no exit code of its own to read yet.
    ASSERT_EQ(WaitForSingleObject(viewer.handle(), 15000), WAIT_OBJECT_0);
    // A start value other than 0 keeps a failed GetExitCodeProcess from passing as a clean exit.
    DWORD code = 1234;
    GetExitCodeProcess(viewer.handle(), &code);
    EXPECT_EQ(code, 0u);
}

// Carries the process id into EnumWindows and the window found back out, through the callback's
// one LPARAM.
struct DialogSearch {
    DWORD pid;
    HWND dialog;
};

// Looks for a visible top-level window of the given process that has the system's dialog class,
// #32770, and the exact title "Open". It writes `dialog` only on a match, so the caller must set
// it to null first.
BOOL CALLBACK FindOpenDialog(HWND window, LPARAM lParam) {
    auto* found = reinterpret_cast<DialogSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char cls[64] = {}, title[64] = {};
    GetClassNameA(window, cls, sizeof cls);
    GetWindowTextA(window, title, sizeof title);
    if (pid == found->pid && std::string(cls) == "#32770" && std::string(title) == "Open" &&
        IsWindowVisible(window)) {
        found->dialog = window;
        // Ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

int ExitCodeAfter(Process& p, DWORD ms) { return p.ExitCodeAfter(ms); }

TEST(Startup, NoFileShowsTheOpenDialogAndCancellingEndsTheProgram) {
    Process viewer;
    ASSERT_TRUE(viewer.Start(""));
    DialogSearch found{viewer.pid(), nullptr};
    // The dialog appears some time after the process starts, so the windows are enumerated anew on
    // each poll until one matches.
    PumpUntil([&] {
        EnumWindows(FindOpenDialog, reinterpret_cast<LPARAM>(&found));
        return found.dialog != nullptr;
    }, 15000);
    ASSERT_NE(found.dialog, nullptr) << "no Open dialog appeared";
    char name[MAX_PATH] = {};
    GetDlgItemTextA(found.dialog, 0x480 /* edt1 */, name, sizeof name);
    // Posted and not sent, so the test does not wait inside the dialog's own handling of the
    // cancel.
    PostMessageA(found.dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(ExitCodeAfter(viewer, 15000), 0);
}

TEST(Startup, OptionDWithoutAPathWaitsWithoutOpening) {
    Process viewer;
    ASSERT_TRUE(viewer.Start("/D"));
    HWND window = WaitForViewerWindow(viewer.pid());
    ASSERT_NE(window, nullptr);
    // A posted open would have run by the first idle wait; a dialog may take a moment to show.
    ASSERT_EQ(WaitForInputIdle(viewer.handle(), 15000), 0u);
    // A condition that is never true turns this into a plain wait of 300 ms.
    PumpUntil([] { return false; }, 300);
    DialogSearch found{viewer.pid(), nullptr};
    EnumWindows(FindOpenDialog, reinterpret_cast<LPARAM>(&found));
    EXPECT_EQ(found.dialog, nullptr);
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    // The whole caption is compared: with no file open, no " - name" may follow the title.
    EXPECT_STREQ(caption, "Ambrel");
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCodeAfter(viewer, 15000), 0);
}

std::string CaptionOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);  // across processes: the text as the window holds it
    char utf8[1024] = {};
    // A length of -1 converts the terminating NUL too. The buffer is large enough: 255 UTF-16
    // units need at most 3 bytes each, 765 and the NUL.
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

// The command line as the system holds it (UTF-16) and quoted as its
// convention allows: names beyond the ANSI code page, and blanks.
TEST(Startup, AQuotedPathOfAnyCharactersOpensUnderItsOwnName) {
    // The expected captions keep at most the last 12 characters of a name, counted as characters
    // and not as UTF-8 bytes. "my log file.txt" has 15, so "log file.txt" remains; the Cyrillic
    // name has 9 and stays whole.
    const struct {
        const char* what;
        std::string name, caption, arguments;
    } cases[] = {
        {"cyrillic", "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt",  // Отчёт.txt
         "Ambrel - \xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt", "/H"},
        {"greek with blanks",  // Καλημέρα κόσμε file.txt
         "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 "
         "\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5 file.txt",
         "Ambrel - \xCF\x83\xCE\xBC\xCE\xB5 file.txt", ""},
        {"blanks", "my log file.txt", "Ambrel - log file.txt", "/W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = winscratch::WriteFile(c.name, "named\r\n");
        Process viewer;
        // The quotes keep a path with blanks together as one argument; the option letters go in
        // front of it.
        ASSERT_TRUE(viewer.Start(c.arguments + " \"" + file + "\""));
        HWND window = WaitForViewerWindow(viewer.pid());
        ASSERT_NE(window, nullptr);
        // The window may be found before the file's name is in its caption, so the text is polled
        // for up to 10 seconds.
        EXPECT_TRUE(PumpUntil([&] { return CaptionOf(window) == c.caption; }, 10000))
            << CaptionOf(window);
        DialogSearch found{viewer.pid(), nullptr};
        EnumWindows(FindOpenDialog, reinterpret_cast<LPARAM>(&found));
        EXPECT_EQ(found.dialog, nullptr) << "no Open dialog";
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(ExitCodeAfter(viewer, 15000), 0);
    }
}

TEST(Startup, MinimizedWinsOverMaximized) {
    std::string file = winscratch::WriteFile("small.txt", "x\r\n");
    Process viewer;
    // /N stands first, so a rule by which the last letter wins would fail here.
    ASSERT_TRUE(viewer.Start("/N /X \"" + file + "\""));
    HWND window = WaitForViewerWindow(viewer.pid());
    ASSERT_NE(window, nullptr);
    PumpUntil([&] { return IsIconic(window) != 0; }, 5000);
    EXPECT_TRUE(IsIconic(window));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCodeAfter(viewer, 15000), 0);
}

}  // namespace
