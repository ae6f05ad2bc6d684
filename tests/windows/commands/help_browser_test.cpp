// The help page really opens under Wine: the shell hands it to winebrowser,
// which starts the browser of the test environment (dillo) on the page. The
// browser is a Unix process: it is found and ended through Wine's view of
// the Unix file system (Z:\proc, Z:\bin\kill).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_support.h"
#include "support/pump.h"
#include "support/win_scratch.h"
#include "viewer/window/help.h"

namespace {

// Wine's own: the Unix name of a Windows path ("" when it has none).
std::string UnixName(const std::string& path) {
    using ToUnix = char*(CDECL*)(const WCHAR*);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    WCHAR wide[MAX_PATH];
    if (toUnix == nullptr || MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH) == 0)
        return std::string();
    char* name = toUnix(wide);
    if (name == nullptr) return std::string();
    std::string unixName = name;
    HeapFree(GetProcessHeap(), 0, name);
    return unixName;
}

// "%2F" and the like back to their characters.
std::string Unescaped(const std::string& url) {
    std::string s;
    for (size_t k = 0; k < url.size(); ++k) {
        if (url[k] == '%' && k + 2 < url.size()) {
            s += static_cast<char>(std::stoi(url.substr(k + 1, 2), nullptr, 16));
            k += 2;
        } else {
            s += url[k];
        }
    }
    return s;
}

// The arguments of Unix process `pid`; empty once it has ended.
std::vector<std::string> Arguments(const std::string& pid) {
    std::vector<std::string> args;
    HANDLE f = CreateFileA(("Z:\\proc\\" + pid + "\\cmdline").c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return args;
    std::string bytes;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(f, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
    CloseHandle(f);
    size_t start = 0;
    for (size_t k = 0; k < bytes.size(); ++k) {
        if (bytes[k] == '\0') {
            args.push_back(bytes.substr(start, k - start));
            start = k + 1;
        }
    }
    return args;
}

// The Unix processes of `program` (the last part of their first argument)
// that were given `url`.
std::vector<std::string> ProcessesShowing(const std::string& program, const std::string& url) {
    std::vector<std::string> found;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA("Z:\\proc\\*", &fd);
    if (h == INVALID_HANDLE_VALUE) return found;
    do {
        const std::string pid = fd.cFileName;
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::vector<std::string> args = Arguments(pid);
        if (args.empty() || args[0].size() < program.size() ||
            args[0].compare(args[0].size() - program.size(), program.size(), program) != 0)
            continue;
        for (size_t k = 1; k < args.size(); ++k)
            if (Unescaped(args[k]) == url) found.push_back(pid);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return found;
}

// Ends the Unix processes it was given, by their ids, when it goes.
struct Ender {
    std::vector<std::string> pids;
    ~Ender() {
        for (const std::string& pid : pids) {
            std::string command = "Z:\\bin\\kill " + pid;
            STARTUPINFOA si = {};
            si.cb = sizeof si;
            PROCESS_INFORMATION pi = {};
            if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &si, &pi)) {
                WaitForSingleObject(pi.hProcess, 5000);
                CloseHandle(pi.hThread);
                CloseHandle(pi.hProcess);
            }
            PumpUntil([&] { return Arguments(pid).empty(); }, 5000);
        }
    }
};

TEST(HelpBrowser, ContentsOpensThePageInTheBrowser) {
    ViewerWindow w;
    SetHelpLauncher(nullptr);
    const std::string page = winscratch::ProgramDir() + "\\help\\contents.html";
    const std::string url = "file://" + UnixName(page);
    ASSERT_NE(url, "file://") << "not under Wine";
    ASSERT_TRUE(ProcessesShowing("dillo", url).empty()) << "a browser already shows the page";

    cmdtest::BeepLog beeps;
    cmdtest::DialogAnswerer answerer(IDOK);
    w.Command(IDM_HELPCONTENTS);
    Ender browsers;
    PumpUntil([&] {
        browsers.pids = ProcessesShowing("dillo", url);
        return !browsers.pids.empty();
    }, 15000);
    EXPECT_EQ(browsers.pids.size(), 1u) << "dillo started on " << url;
    EXPECT_TRUE(beeps.beeps().empty());
    EXPECT_TRUE(answerer.seen().empty()) << "no failure box";
}

}  // namespace
