// KALDO.EXE (or another program beside the tests) started as a process of
// its own, ended when the test ends.
#pragma once

#include <windows.h>

#include <string>

namespace wintest {

class Process {
public:
    Process() = default;
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // Starts `program` (a name in the tests' folder) with `arguments`
    // (UTF-8, given to the program as a wide command line), in the scratch
    // folder. False when it cannot start.
    bool Start(const std::string& arguments, const std::string& program = "KALDO.EXE");
    // The exit code after at most `ms` milliseconds; -1000 when still running.
    int ExitCodeAfter(DWORD ms);
    DWORD pid() const { return info_.dwProcessId; }
    HANDLE handle() const { return info_.hProcess; }

private:
    PROCESS_INFORMATION info_ = {};
};

// The main window (class "KALDO") of process `pid`, waited for up to 15 s
// while this thread pumps; null when none appeared.
HWND WaitForViewerWindow(DWORD pid);

}  // namespace wintest
