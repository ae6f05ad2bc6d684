/*
 * Runs a helper program by polling its process handle between message pumps, so this thread's
 * windows can still answer while the helper works.
 */
#include "command_support.h"

#include "support/pump.h"
#include "support/win_scratch.h"

namespace cmdtest {

int RunBeside(const std::string& program, const std::string& arguments) {
    const std::string exe = winscratch::ProgramDir() + "\\" + program;
    // Only the program path is quoted here; arguments containing spaces must arrive already
    // quoted.
    std::string command = "\"" + exe + "\" " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
        return -1;
    const bool ended =
        PumpUntil([&] { return WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; }, 20000);
    DWORD code = static_cast<DWORD>(-1);
    // A helper still running is killed, and its 99 never reaches the caller, who gets -1.
    if (ended)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return ended ? static_cast<int>(code) : -1;
}

}  // namespace cmdtest
