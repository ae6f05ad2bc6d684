#include "viewer/window/recent/recent_menu.h"

#include <cstdio>
#include <cstring>

#include "viewer/settings/recent_files.h"
#include "viewer/window/beep.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

void RememberLoadedFile(const char* path) {
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full) return;
    if (GetFileAttributesA(full) == INVALID_FILE_ATTRIBUTES) return;
    AddRecentFile(&g_recentFiles, full);
}

void RefreshRecentMenu(HMENU fileMenu) {
    DeleteMenu(fileMenu, IDM_RECENTSEPARATOR, MF_BYCOMMAND);
    for (int i = 0; i < kRecentCount; ++i) DeleteMenu(fileMenu, IDM_RECENTFIRST + i, MF_BYCOMMAND);
    const RecentFiles& recent = g_recentFiles;
    for (int i = 0; i < recent.count; ++i) {
        // "&1 C:\path": the digit chooses it from the keyboard; a '&' in the
        // path is doubled so that it shows.
        char text[8 + 2 * kValueSize];
        int at = std::snprintf(text, sizeof text, "&%d ", i + 1);
        for (const char* p = recent.path[i]; *p != '\0' && at < static_cast<int>(sizeof text) - 2;
             ++p) {
            if (*p == '&') text[at++] = '&';
            text[at++] = *p;
        }
        text[at] = '\0';
        InsertMenuA(fileMenu, IDM_EXIT, MF_BYCOMMAND | MF_STRING,
                    static_cast<UINT_PTR>(IDM_RECENTFIRST + i), text);
    }
    if (recent.count > 0)
        InsertMenuA(fileMenu, IDM_EXIT, MF_BYCOMMAND | MF_SEPARATOR, IDM_RECENTSEPARATOR, nullptr);
}

void OpenRecentFile(HWND window, int index) {
    RecentFiles& recent = g_recentFiles;
    if (index < 0 || index >= recent.count) return;
    ViewerState& s = g_viewer;
    if (GetFileAttributesA(recent.path[index]) == INVALID_FILE_ATTRIBUTES) {
        char message[64 + kValueSize];
        std::snprintf(message, sizeof message,
                      "Cannot find %s.\nIt is removed from the recent files.", recent.path[index]);
        RemoveRecentFile(&recent, index);
        ViewerBeep(MB_ICONEXCLAMATION);
        MessageBoxA(window, message, s.caption, MB_ICONEXCLAMATION);
        return;
    }
    std::memcpy(s.dialogFile, recent.path[index], kValueSize);
    PostMessageA(window, WMU_LOADFILE, 0, reinterpret_cast<LPARAM>(s.dialogFile));
}
