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
    // Starts `program` (a name in folder `dir`, by default the tests' own)
    // with `arguments` (UTF-8, given to the program as a wide command line),
    // in the scratch folder. False when it cannot start.
    bool Start(const std::string& arguments, const std::string& program = "KALDO.EXE",
               const std::string& dir = "");
    // The exit code after at most `ms` milliseconds; -1000 when still running.
    int ExitCodeAfter(DWORD ms);
    DWORD pid() const { return info_.dwProcessId; }
    HANDLE handle() const { return info_.hProcess; }

private:
    PROCESS_INFORMATION info_ = {};
};

// The folder of the other Windows build's programs (64-bit beside a 32-bit
// build and the other way round), named by KALDO_PEER_BIN as a Unix or a
// Windows path; "" when the run names none.
std::string PeerProgramDir();

// True for a 32-bit process on 64-bit Windows.
bool IsWow64(HANDLE process);

// The main window (class "KALDO") of process `pid`, waited for up to 15 s
// while this thread pumps; null when none appeared.
HWND WaitForViewerWindow(DWORD pid);

}  // namespace wintest
