// KALDO.EXE started as a process, as a user starts it.
#include <gtest/gtest.h>

#include <string>

#include "support/pump.h"
#include "support/win_scratch.h"
#include "viewer/window/viewer.h"

namespace {

struct Process {
    PROCESS_INFORMATION info = {};
    bool Start(const std::string& arguments) {
        std::string exe = winscratch::ProgramDir() + "\\KALDO.EXE";
        std::string command = "\"" + exe + "\" " + arguments;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        return CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                              winscratch::Dir().c_str(), &si, &info) != 0;
    }
    ~Process() {
        if (info.hProcess) {
            if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 99);
            CloseHandle(info.hProcess);
            CloseHandle(info.hThread);
        }
    }
};

struct Found {
    DWORD pid;
    HWND window;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM lParam) {
    auto* found = reinterpret_cast<Found*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char cls[64] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (pid == found->pid && std::string(cls) == kClassName) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForViewerWindow(DWORD pid) {
    Found found{pid, nullptr};
    PumpUntil([&] {
        EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&found));
        return found.window != nullptr;
    }, 15000);
    return found.window;
}

TEST(Startup, ShowsTheMainWindowAndEndsCleanlyWhenClosed) {
    std::string file = winscratch::WriteFile("hello.txt", "hello\r\n");
    Process viewer;
    ASSERT_TRUE(viewer.Start("\"" + file + "\""));
    HWND window = WaitForViewerWindow(viewer.info.dwProcessId);
    ASSERT_NE(window, nullptr) << "no window of class KALDO appeared";

    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_EQ(std::string(caption).rfind(kAppTitle, 0), 0u) << caption;
    LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & (WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN),
              WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN);
    PumpUntil([&] { return IsWindowVisible(window) != 0; }, 5000);
    EXPECT_TRUE(IsWindowVisible(window));

    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(viewer.info.hProcess, 15000), WAIT_OBJECT_0);
    DWORD code = 1234;
    GetExitCodeProcess(viewer.info.hProcess, &code);
    EXPECT_EQ(code, 0u);
}

struct DialogSearch {
    DWORD pid;
    HWND dialog;
};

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
        return FALSE;
    }
    return TRUE;
}

int ExitCodeAfter(Process& p, DWORD ms) {
    if (WaitForSingleObject(p.info.hProcess, ms) != WAIT_OBJECT_0) return -1000;
    DWORD code = 0;
    GetExitCodeProcess(p.info.hProcess, &code);
    return static_cast<int>(code);
}

TEST(Startup, NoFileShowsTheOpenDialogAndCancellingEndsTheProgram) {
    Process viewer;
    ASSERT_TRUE(viewer.Start(""));
    DialogSearch found{viewer.info.dwProcessId, nullptr};
    PumpUntil([&] {
        EnumWindows(FindOpenDialog, reinterpret_cast<LPARAM>(&found));
        return found.dialog != nullptr;
    }, 15000);
    ASSERT_NE(found.dialog, nullptr) << "no Open dialog appeared";
    char name[MAX_PATH] = {};
    GetDlgItemTextA(found.dialog, 0x480 /* edt1 */, name, sizeof name);
    PostMessageA(found.dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(ExitCodeAfter(viewer, 15000), 0);
}

TEST(Startup, OptionDWithoutAPathWaitsWithoutOpening) {
    Process viewer;
    ASSERT_TRUE(viewer.Start("/D"));
    HWND window = WaitForViewerWindow(viewer.info.dwProcessId);
    ASSERT_NE(window, nullptr);
    Sleep(300);
    DialogSearch found{viewer.info.dwProcessId, nullptr};
    EnumWindows(FindOpenDialog, reinterpret_cast<LPARAM>(&found));
    EXPECT_EQ(found.dialog, nullptr);
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Ambrel");
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCodeAfter(viewer, 15000), 0);
}

TEST(Startup, MinimizedWinsOverMaximized) {
    std::string file = winscratch::WriteFile("small.txt", "x\r\n");
    Process viewer;
    ASSERT_TRUE(viewer.Start("/N /X \"" + file + "\""));
    HWND window = WaitForViewerWindow(viewer.info.dwProcessId);
    ASSERT_NE(window, nullptr);
    PumpUntil([&] { return IsIconic(window) != 0; }, 5000);
    EXPECT_TRUE(IsIconic(window));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCodeAfter(viewer, 15000), 0);
}

}  // namespace
