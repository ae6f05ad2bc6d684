// Creation, destruction, the display font and the layout of the page.
#include <cstring>
#include <new>

#include "common/win/owners.h"
#include "viewer/settings/options.h"
#include "viewer/window/follow/follow.h"
#include "viewer/window/handlers.h"
#include "viewer/window/status/status_line.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

static_assert(sizeof(LogFont) == sizeof(LOGFONTA), "LogFont mirrors LOGFONTA");

// WM_CREATE: colours, font, the three main buffers. A buffer that cannot be
// had ends the program with a message.
LRESULT OnCreate(HWND window, WPARAM wParam, LPARAM lParam) {
    ViewerState& s = g_viewer;
    ResetViewerState(&s);
    g_program.mainWindow = window;
    s.highlightBack = GetSysColor(COLOR_HIGHLIGHT);
    s.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    s.workspaceColour = GetSysColor(COLOR_APPWORKSPACE);
    SendMessageA(window, WMU_SETFONT, 0, 0);

    if (s.pageMemory.Allocate(kLineEntries, kTextBytes) && s.marksMemory.Allocate(kMarkCapacity)) {
        DragAcceptFiles(window, TRUE);
    } else {
        MessageBeep(MB_ICONHAND);
        MessageBoxA(nullptr, "Cannot allocate memory", kAppTitle, MB_ICONHAND);
        SendMessageA(window, WM_CLOSE, 0, 0);
        return DefWindowProcW(window, WM_CREATE, wParam, lParam);
    }
    ApplyStatusLine(window);
    ApplyFollow(window);
    return DefWindowProcW(window, WM_CREATE, wParam, lParam);
}

// WM_DESTROY: everything the window holds goes; the program ends.
LRESULT OnDestroy(HWND window) {
    ViewerState& s = g_viewer;
    DragAcceptFiles(window, FALSE);
    s.pageMemory.Free();
    s.marksMemory.Free();
    s.titleMemory.Free();
    s.font.Free();
    ForgetStatusLine();
    if (g_program.mainWindow == window) g_program.mainWindow = nullptr;
    PostQuitMessage(0);
    return 0;
}

// WMU_SETFONT (0, 0): creates the display font from the settings and takes
// its metrics. A positive height is a point size still to be converted.
LRESULT OnSetFont(HWND window) {
    ViewerState& s = g_viewer;
    DisplayOptions& d = g_displayOptions;
    const WindowDC windowDC(window);
    HDC dc = windowDC.get();
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    if (d.logFont.lfHeight >= 0) {
        if (d.pointSize < 1) d.pointSize = 10;
        d.logFont.lfHeight = (-35 - dpi * d.pointSize) / 72;
    }
    LOGFONTA lf;
    std::memcpy(&lf, &d.logFont, sizeof lf);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    s.font.Take(CreateFontIndirectA(&lf));  // the stock font when it cannot be made
    const SelectedObject selected(dc, s.font.get());
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    s.lineHeight = tm.tmHeight;
    s.charWidth = tm.tmAveCharWidth;
    return 0;
}

// WM_SIZE (wParam = size type, lParam = client width and height).
LRESULT OnSize(HWND window, WPARAM wParam, LPARAM lParam) {
    ViewerState& s = g_viewer;
    s.clientWidth = LOWORD(lParam);
    // The status line, when shown, takes its height from the page.
    PlaceStatusLine(s.clientWidth);
    s.clientHeight = HIWORD(lParam) - StatusLineHeight();
    if (s.clientHeight < 0) s.clientHeight = 0;
    if (wParam == SIZE_MINIMIZED) return DefWindowProcW(window, WM_SIZE, wParam, lParam);
    return OnRelayout(window, true);
}

// WMU_RELAYOUT (0, unused) and the tail of WM_SIZE: lines per page and the
// format width. Re-formats only when the width grows, falls below half the
// formatted width, or wrapping is on. Returns 1 when it posted a re-format.
LRESULT OnRelayout(HWND window, bool fromSize) {
    ViewerState& s = g_viewer;
    const DisplayOptions& d = g_displayOptions;
    s.pageLines = ComputePageLines(s);
    const int cw = CharWidth(s);
    int width;
    if (d.flags & DF_WRAP) {
        s.hOffset = 0;
        width = s.clientWidth / cw;
    } else {
        width = 3 * (s.clientWidth + cw) / cw;
    }
    if (d.flags & DF_FIXED_LENGTH) width = d.lineLength;

    LRESULT result = 0;
    if (!(fromSize && width == s.formatWidth)) {
        if (width > s.formatWidth || width < s.formatWidth / 2 || (d.flags & DF_WRAP)) {
            s.formatWidth = width;
            PostMessageA(window, WMU_REPOSITION, 0, -1);
            result = 1;
        }
    }
    s.hPageStep = s.clientWidth / (3 * cw);
    if (s.hPageStep < 1) s.hPageStep = 1;
    s.hLineStep = 1;
    return result;
}
