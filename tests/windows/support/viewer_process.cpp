/*
 * Starts a program as a child process in the scratch folder and finds the viewer window it opens.
 * Start fills the process information that ExitCodeAfter and the destructor read, so an exit code
 * can be asked for only after Start has succeeded. WaitForViewerWindow works from a process id
 * alone and keeps this thread's messages moving while it looks.
 */
#include "support/viewer_process.h"

#include "support/pump.h"
#include "support/win_scratch.h"
#include "viewer/window/viewer.h"
#include "viewer/window/wide_text.h"

namespace wintest {

Process::~Process() {
    if (info_.hProcess == nullptr) return;
    // A wait of zero only asks whether the child has ended. One still running is ended with code
    // 99, so that it does not outlive its test.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
}

bool Process::Start(const std::string& arguments, const std::string& program,
                    const std::string& dir) {
    const std::wstring exe =
        WideText(((dir.empty() ? winscratch::ProgramDir() : dir) + "\\" + program).c_str());
    // The quotes keep a path with spaces together as the first argument. CreateProcessW may write
    // into the command line, so it gets a mutable buffer.
    std::wstring command = L"\"" + exe + L"\" " + WideText(arguments.c_str());
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    return CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                          WideText(winscratch::Dir().c_str()).c_str(), &si, &info_) != 0;
}

int Process::ExitCodeAfter(DWORD ms) {
    if (WaitForSingleObject(info_.hProcess, ms) != WAIT_OBJECT_0) return -1000;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<int>(code);
}

std::string PeerProgramDir() {
    char value[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableA("KALDO_PEER_BIN", value, sizeof value);
    // For a value that does not fit, the call returns the size it needs, so a path too long counts
    // as unset.
    if (n == 0 || n >= sizeof value) return "";
    std::string dir = value;
    if (dir[0] == '/') {
        for (char& c : dir)
            if (c == '/') c = '\\';
        dir = "Z:" + dir;  // Wine's drive for the Unix root
    }
    return dir;
}

bool IsWow64(HANDLE process) {
    BOOL wow64 = FALSE;
    return IsWow64Process(process, &wow64) && wow64;
}

namespace {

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
        // FALSE stops the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND WaitForViewerWindow(DWORD pid) {
    Found found{pid, nullptr};
    PumpUntil([&] {
        EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&found));
        return found.window != nullptr;
    }, 15000);
    return found.window;
}

}  // namespace wintest
