/*
 * Turns the shared list g_recentFiles into menu commands and back: a load adds a path, a refresh
 * numbers the entries from IDM_RECENTFIRST, and a chosen command's index finds the path again.
 * Paths stay UTF-8 in the list and are widened for Windows calls. Opening only posts WMU_LOADFILE,
 * so the load runs later, from the message loop.
 */
#include "viewer/window/recent/recent_menu.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "viewer/settings/recent_files.h"
#include "viewer/window/beep.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

namespace {

bool Exists(const char* path) {
    wchar_t wide[kPathUnits];
    return WideFromUtf8(path, wide, kPathUnits) &&
           GetFileAttributesW(wide) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

void RememberLoadedFile(const char* path) {
    wchar_t wide[kPathUnits], full[kPathUnits];
    if (!WideFromUtf8(path, wide, kPathUnits)) return;
    const DWORD n = GetFullPathNameW(wide, kPathUnits, full, nullptr);
    // A result of kPathUnits or more is the size Windows would have needed, with no usable path in
    // full.
    if (n == 0 || n >= static_cast<DWORD>(kPathUnits)) return;
    if (GetFileAttributesW(full) == INVALID_FILE_ATTRIBUTES) return;
    char utf8[kPathSize];
    if (Utf8FromWide(full, utf8, kPathSize)) AddRecentFile(&g_recentFiles, utf8);
}

void RefreshRecentMenu(HMENU fileMenu) {
    DeleteMenu(fileMenu, IDM_RECENTSEPARATOR, MF_BYCOMMAND);
    // All kRecentCount commands go, not just recent.count, because the list may have been longer
    // at the last refresh.
    for (int i = 0; i < kRecentCount; ++i) DeleteMenu(fileMenu, IDM_RECENTFIRST + i, MF_BYCOMMAND);
    const RecentFiles& recent = g_recentFiles;
    for (int i = 0; i < recent.count; ++i) {
        // "&1 C:\path": the digit chooses it from the keyboard; a '&' in the
        // path is doubled so that it shows.
        char text[8 + 2 * kPathSize];
        int at = std::snprintf(text, sizeof text, "&%d ", i + 1);
        // Stopping two short of the end leaves room for a doubled '&' and the zero byte.
        for (const char* p = recent.path[i]; *p != '\0' && at < static_cast<int>(sizeof text) - 2;
             ++p) {
            if (*p == '&') text[at++] = '&';
            text[at++] = *p;
        }
        text[at] = '\0';
        InsertMenuW(fileMenu, IDM_EXIT, MF_BYCOMMAND | MF_STRING,
                    static_cast<UINT_PTR>(IDM_RECENTFIRST + i), WideText(text).c_str());
    }
    if (recent.count > 0)
        InsertMenuW(fileMenu, IDM_EXIT, MF_BYCOMMAND | MF_SEPARATOR, IDM_RECENTSEPARATOR, nullptr);
}

void OpenRecentFile(HWND window, int index) {
    RecentFiles& recent = g_recentFiles;
    if (index < 0 || index >= recent.count) return;
    ViewerState& s = g_viewer;
    if (!Exists(recent.path[index])) {
        // Built before the removal, after which the slot need not hold this path.
        const std::string message = std::string("Cannot find ") + recent.path[index] +
                                    ".\nIt is removed from the recent files.";
        RemoveRecentFile(&recent, index);
        ViewerBeep(MB_ICONEXCLAMATION);
        MessageBoxUtf8(window, message.c_str(), s.caption, MB_ICONEXCLAMATION);
        return;
    }
    static_assert(sizeof s.dialogFile == sizeof recent.path[index], "a recent path fits");
    std::memcpy(s.dialogFile, recent.path[index], sizeof s.dialogFile);
    // The message carries only a pointer, so the path sits in the global state, which outlives
    // this call.
    PostMessageA(window, WMU_LOADFILE, 0, reinterpret_cast<LPARAM>(s.dialogFile));
}
