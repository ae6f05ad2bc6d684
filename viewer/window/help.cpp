// The help pages beside the program, opened in the user's browser.
#include "viewer/window/help.h"

#include <shellapi.h>

#include <cstdio>

#include "viewer/window/beep.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

namespace {

// Null stands for the default: ShowHelpContext then calls LaunchWithShell.
HelpLauncher g_launcher = nullptr;

// The full path of the page of `context` beside the running program.
bool PagePath(int context, char* page, std::size_t size) {
    char program[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, program, sizeof program);
    // A result equal to the buffer size means the path was cut, and a cut path could point at
    // another folder.
    if (n == 0 || n >= sizeof program) return false;
    return HelpPagePath(program, context, page, size);
}

}  // namespace

bool LaunchWithShell(HWND owner, const char* path) {
    // Tested first because "open" on a folder would succeed and show the folder instead of a page.
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    HINSTANCE result = ShellExecuteA(owner, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteA returns no real handle: values above 32 mean success, the rest are error
    // codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void SetHelpLauncher(HelpLauncher launcher) { g_launcher = launcher; }

bool ShowHelpContext(HWND owner, int context) {
    char page[MAX_PATH];
    if (!PagePath(context, page, sizeof page)) return false;
    return (g_launcher != nullptr ? g_launcher : LaunchWithShell)(owner, page);
}

void ReportHelpFailure(HWND owner, int context) {
    char page[MAX_PATH];
    // With no full path to show, the message falls back to the bare page name, or to "?" when the
    // context has none.
    if (!PagePath(context, page, sizeof page)) {
        const char* name = HelpPageName(context);
        std::snprintf(page, sizeof page, "%s", name != nullptr ? name : "?");
    }
    char text[MAX_PATH + 64];
    std::snprintf(text, sizeof text, "Cannot show the help page %s.", page);
    ViewerBeep(MB_ICONHAND);
    MessageBoxUtf8(owner, text, g_viewer.caption, MB_ICONHAND);
}
