// The help pages beside the program, opened in the user's browser.
#include "viewer/window/help.h"

#include <shellapi.h>

namespace {
HelpLauncher g_launcher = nullptr;
}

bool LaunchWithShell(HWND owner, const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    HINSTANCE result = ShellExecuteA(owner, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void SetHelpLauncher(HelpLauncher launcher) { g_launcher = launcher; }

bool ShowHelpContext(HWND owner, int context) {
    char program[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, program, sizeof program);
    if (n == 0 || n >= sizeof program) return false;
    char page[MAX_PATH];
    if (!HelpPagePath(program, context, page, sizeof page)) return false;
    return (g_launcher != nullptr ? g_launcher : LaunchWithShell)(owner, page);
}
