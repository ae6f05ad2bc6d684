// Opening and loading files: the start-up path, remote requests, the Open
// dialog and dropped files.
#include <cstdio>
#include <cstring>

#include "common/basename.h"
#include "viewer/engine/file_io.h"
#include "viewer/window/detect_code.h"
#include "viewer/window/handlers.h"
#include "viewer/window/matches/matches.h"
#include "viewer/window/rules/open_filter.h"
#include "viewer/window/step_target.h"
#include "viewer/window/viewer.h"
#include "viewer/window/recent/recent_menu.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

namespace {

// The length of the file at `path`; 0 when it cannot be opened.
FileOffset GetFileLength(const char* path) {
    ReadOnlyFile f;
    FileOffset size = 0;
    if (!f.Open(path) || !f.Size(&size) || size < 0) return 0;
    return size;
}

// Finds `path` (UTF-8) as the system's file search does (current folder,
// program folder, system folders, PATH) and gives its full name in UTF-8.
// Directories and names that do not fit a path buffer are not files to view.
bool FindFile(const char* path, char* fullName) {
    wchar_t wide[kPathUnits], found[kPathUnits];
    if (path == nullptr || path[0] == '\0' || !WideFromUtf8(path, wide, kPathUnits)) return false;
    wchar_t* filePart = nullptr;
    DWORD n = SearchPathW(nullptr, wide, nullptr, kPathUnits, found, &filePart);
    if (n == 0 || n >= static_cast<DWORD>(kPathUnits)) return false;
    DWORD attributes = GetFileAttributesW(found);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    return Utf8FromWide(found, fullName, kPathSize);
}

// The file-name part of a path, whole (BaseName keeps only 12 characters,
// which would name another file in the dialog).
const char* FileNamePart(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == ':' || *p == '/') name = p + 1;
    return name;
}

// Copies a path into a path buffer, cut to fit.
void CopyPath(char* to, const char* from) {
    size_t length = strnlen(from, kPathSize - 1);
    std::memmove(to, from, length);
    to[length] = '\0';
}

// The filter list in UTF-16: its texts and their zero bytes, up to the empty
// text that ends it.
void WideFilter(const char* filter, wchar_t* out, int capacity) {
    const char* end = filter;
    while (*end != '\0') end += std::strlen(end) + 1;
    const int bytes = static_cast<int>(end - filter) + 1;
    if (MultiByteToWideChar(CP_UTF8, 0, filter, bytes, out, capacity) == 0 && capacity >= 2)
        out[0] = out[1] = L'\0';
}

// The dialog's default name, cut to its buffer (a name that long is no file).
void DefaultName(const char* name, wchar_t* out, int capacity) {
    std::wstring wide = WideText(name);
    if (wide.size() > static_cast<size_t>(capacity) - 1) wide.resize(static_cast<size_t>(capacity) - 1);
    std::memcpy(out, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

}  // namespace

// WMU_OPENSTARTUP (0, address of the start-up path): opens it, offering the
// Open dialog when it names no file; ends the program when nothing opened.
LRESULT OnOpenStartup(HWND window, LPARAM lParam) {
    LRESULT opened = SendMessageA(window, WMU_OPEN, 1, lParam);
    if (opened == 0) PostMessageA(window, WM_CLOSE, 0, 0);
    return opened;
}

// WMU_OPEN (1 = offer the Open dialog when the file does not exist, 0 = not;
// address of a path in UTF-8). Returns 1 when a file was loaded or chosen.
LRESULT OnOpen(HWND window, WPARAM wParam, LPARAM lParam) {
    const char* path = reinterpret_cast<const char*>(lParam);
    char fullName[kPathSize];
    if (FindFile(path, fullName)) {
        CopyPath(g_viewer.dialogFile, fullName);
        SendMessageA(window, WMU_LOADFILE, 0, reinterpret_cast<LPARAM>(g_viewer.dialogFile));
        return 1;
    }
    if (wParam == 1) return SendMessageA(window, WM_COMMAND, IDM_OPEN, 0);
    return 0;
}

// WMU_LOADFILE (0, address of a full path in UTF-8): makes it the viewed file and
// shows it from its start. Marks, selection, title and horizontal offset of
// the previous file do not carry over.
LRESULT OnLoadFile(HWND window, LPARAM lParam) {
    ViewerState& s = g_viewer;
    const char* path = reinterpret_cast<const char*>(lParam);
    // The path may be dialogFile itself: copy through a temporary.
    char copy[kPathSize];
    CopyPath(copy, path ? path : "");
    std::memcpy(s.file.path, copy, sizeof s.file.path);
    s.hOffset = 0;
    SendMessageA(window, WMU_SELCLEAR, 0, 0);
    ClearTitle(window);
    s.file.length = GetFileLength(s.file.path);
    RememberLoadedFile(s.file.path);
    s.marks.count = 0;
    s.reportReturn = -1;  // a report of the file before keeps nothing for this one
    DetectCharCode(&s.file);
    MatchingLinesFileLoaded();
    PostMessageA(window, WMU_REPOSITION, 0, 0);

    std::snprintf(s.caption, sizeof s.caption, "%s - %s", kAppTitle, BaseName(s.file.path));
    SetWindowTextUtf8(window, s.caption);
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    InvalidateRect(window, nullptr, TRUE);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetFocus(window);
    return 0;
}

// IDM_OPEN: the Open dialog, with the start-up path's name as default. Its
// folder is offered once;
// later dialogs start where the last one ended. Returns 1 when a file was
// chosen (it is then posted as WMU_LOADFILE).
LRESULT OnOpenCommand(HWND window) {
    ViewerState& s = g_viewer;
    const char* name = FileNamePart(g_startupPath);
    const int filters = BuildOpenFilter(name, s.filterText, sizeof s.filterText);
    const bool wildcard = filters == 2 && std::strpbrk(name, "*?") != nullptr;
    wchar_t filter[kOpenFilterSize];
    WideFilter(s.filterText, filter, kOpenFilterSize);
    wchar_t file[kPathUnits];
    DefaultName(name, file, kPathUnits);
    wchar_t initialDir[kPathUnits];

    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = window;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = wildcard ? 2 : 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = kPathUnits;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (name != g_startupPath) {
        size_t dirLength = static_cast<size_t>(name - g_startupPath) - 1;
        std::memcpy(s.initialDir, g_startupPath, dirLength);
        s.initialDir[dirLength] = '\0';
        // "C:" alone would mean the drive's current folder: keep its root.
        if (dirLength == 2 && s.initialDir[1] == ':') std::strcat(s.initialDir, "\\");
        if (WideFromUtf8(s.initialDir, initialDir, kPathUnits)) ofn.lpstrInitialDir = initialDir;
        std::memmove(g_startupPath, name, std::strlen(name) + 1);
    }
    if (!GetOpenFileNameW(&ofn)) return 0;
    if (!Utf8FromWide(file, s.dialogFile, kPathSize)) return 0;
    PostMessageA(window, WMU_LOADFILE, 0, reinterpret_cast<LPARAM>(s.dialogFile));
    return 1;
}

// WM_DROPFILES (drop handle, 0): the first dropped file is opened. A name
// too long for a path buffer is refused with a beep rather than cut.
LRESULT OnDropFiles(HWND window, WPARAM wParam) {
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    wchar_t name[kPathUnits];
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    const bool fits = length > 0 && length < static_cast<UINT>(kPathUnits) &&
                      DragQueryFileW(drop, 0, name, kPathUnits) == length &&
                      Utf8FromWide(name, g_viewer.dialogFile, kPathSize);
    DragFinish(drop);
    if (fits)
        PostMessageA(window, WMU_LOADFILE, 0, reinterpret_cast<LPARAM>(g_viewer.dialogFile));
    else
        MessageBeep(MB_ICONEXCLAMATION);
    return 0;
}
