/*
 * Keeps a four-part status bar in step with g_viewer and g_displayOptions. The bar handle and the
 * text last sent to each part live in g_status; a null handle means hidden, and updates and
 * notices then do nothing. ApplyStatusLine creates or destroys the bar and has the window lay
 * itself out again. UpdateStatusLine refills the first three parts and drops a notice once the top
 * line has left the offset that ShowStatusNotice recorded.
 */
#include "viewer/window/status/status_line.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "viewer/settings/options.h"
#include "viewer/window/rules/status_text.h"
#include "viewer/window/viewer_state.h"

namespace {

struct StatusLine {
    HWND bar;
    FileOffset noticeTop;  // top line when the notice was set; -2: held
    char shown[4][kStatusPartSize];
};
StatusLine g_status{};

// Sends only text that differs from the copy in shown, which spares the bar needless repaints.
// Text too long for the copy is cut, never compares equal and is sent again each time.
void SetPart(int part, const char* text) {
    if (std::strcmp(g_status.shown[part], text) == 0) return;
    std::snprintf(g_status.shown[part], kStatusPartSize, "%s", text);
    SendMessageA(g_status.bar, SB_SETTEXTA, static_cast<WPARAM>(part),
                 reinterpret_cast<LPARAM>(g_status.shown[part]));
}

// Part edges: fixed widths from the left, the notice takes the rest.
void SetParts(int width) {
    // At width 300 the edges become 230, 300, 300 and -1, so the third part has no width.
    int edges[4] = {230, 370, 570, -1};
    for (int& e : edges)
        if (e > width && e != -1) e = width;
    SendMessageA(g_status.bar, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(edges));
}

FileOffset TopLine() {
    const ViewerState& s = g_viewer;
    if (s.lines.entries == nullptr || s.file.path[0] == '\0') return 0;
    return s.lines.entries[s.lines.current].offset;
}

}  // namespace

HWND StatusLineWindow() { return g_status.bar; }

int StatusLineHeight() {
    if (g_status.bar == nullptr) return 0;
    RECT r;
    GetWindowRect(g_status.bar, &r);
    return r.bottom - r.top;
}

void PlaceStatusLine(int width) {
    if (g_status.bar == nullptr) return;
    // The bar takes its place and width from its parent on WM_SIZE, so zeros serve here.
    SendMessageA(g_status.bar, WM_SIZE, 0, 0);
    SetParts(width);
}

void ForgetStatusLine() { g_status = StatusLine{}; }

void ApplyStatusLine(HWND window) {
    const bool on = g_displayOptions.statusLine != 0;
    if (on == (g_status.bar != nullptr)) return;
    if (on) {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_BAR_CLASSES};
        InitCommonControlsEx(&init);
        g_status = StatusLine{};
        g_status.bar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                       window, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (g_status.bar == nullptr) {
            g_displayOptions.statusLine = 0;
            return;
        }
        // The zeroed struct would read as a notice set at offset 0; -1 means none is waiting to
        // go.
        g_status.noticeTop = -1;
    } else {
        DestroyWindow(g_status.bar);
        // Clears the stale handle before WM_SIZE is sent, so that StatusLineHeight already answers
        // 0.
        ForgetStatusLine();
    }
    // The page loses or gains the bar's height: WM_SIZE lays it out again.
    RECT r;
    GetClientRect(window, &r);
    SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
    InvalidateRect(window, nullptr, FALSE);
    UpdateStatusLine();
}

void UpdateStatusLine() {
    if (g_status.bar == nullptr) return;
    const ViewerState& s = g_viewer;
    const DisplayOptions& d = g_displayOptions;
    char text[kStatusPartSize];
    const bool loaded = s.file.path[0] != '\0';
    const FileOffset top = TopLine();
    if (loaded) {
        StatusPosition(text, sizeof text, top, s.file.length);
        SetPart(kStatusPosition, text);
        StatusSize(text, sizeof text, s.file.length);
        SetPart(kStatusSize, text);
    } else {
        SetPart(kStatusPosition, "");
        SetPart(kStatusSize, "");
    }
    StatusLook(text, sizeof text, d.format, d.flags, CodeIsDetected(d));
    SetPart(kStatusLook, text);
    // A held notice (-2) fails the first test and stays until another replaces it.
    if (g_status.noticeTop >= 0 && g_status.noticeTop != top) {
        g_status.noticeTop = -1;
        SetPart(kStatusNotice, "");
    }
}

void ShowStatusNotice(const char* text, bool hold) {
    if (g_status.bar == nullptr) return;
    g_status.noticeTop = hold ? -2 : TopLine();
    SetPart(kStatusNotice, text);
    UpdateWindow(g_status.bar);
}
