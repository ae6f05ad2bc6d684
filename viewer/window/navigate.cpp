// Keys and scroll bars. Every vertical move ends as one posted WMU_STEP;
// horizontal moves only change hOffset and repaint.
#include "viewer/settings/options.h"
#include "viewer/window/handlers.h"
#include "viewer/window/report/report.h"
#include "viewer/window/rules/wheel_rule.h"
#include "viewer/window/rules/scroll_map.h"
#include "viewer/window/step_target.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

namespace {

// The offset that puts the last formatted column at the right edge. With 240 columns and a client
// 640 pixels wide at 8 pixels a character, it is 240 - 80 = 160; text narrower than the window
// gives 0.
int RightEnd(const ViewerState& s) {
    int end = s.formatWidth - s.clientWidth / CharWidth(s);
    return end < 0 ? 0 : end;
}

void MoveHorizontally(HWND window, int delta) {
    ViewerState& s = g_viewer;
    int offset = s.hOffset + delta;
    // Stepping may go past RightEnd, up to where just the last column is left: 239 for a width of
    // 240. A formatWidth of 0 or -1, the latter set after the options dialog, leaves 0 as the one
    // allowed offset.
    int most = s.formatWidth - 1 < 0 ? 0 : s.formatWidth - 1;
    if (offset > most) offset = most;
    if (offset < 0) offset = 0;
    s.hOffset = offset;
    Repaint(window);
}

// A system setting of the wheel, or `fallback` when it cannot be read.
UINT WheelSetting(UINT action, UINT fallback) {
    UINT value = fallback;
    if (!SystemParametersInfoW(action, 0, &value, 0)) value = fallback;
    return value;
}

}  // namespace

// WM_KEYDOWN (virtual key, key data). Every key then goes on to the default
// processing.
LRESULT OnKeyDown(HWND window, WPARAM wParam, LPARAM lParam) {
    ViewerState& s = g_viewer;
    // The sign bit of GetKeyState tells that the key is down.
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (wParam) {
    case VK_ESCAPE:
        if (g_displayOptions.escExit)
            PostMessageA(window, WM_CLOSE, 0, 0);
        else
            ShowWindow(window, SW_MINIMIZE);
        break;
    // Vertical keys are turned into scroll-bar messages, so that keys and bar share the one path
    // through OnVScroll.
    case VK_PRIOR: PostMessageA(window, WM_VSCROLL, SB_PAGEUP, 0); break;
    case VK_NEXT: PostMessageA(window, WM_VSCROLL, SB_PAGEDOWN, 0); break;
    case VK_UP: PostMessageA(window, WM_VSCROLL, SB_LINEUP, 0); break;
    case VK_DOWN: PostMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0); break;
    case VK_HOME:
        if (ctrl) {
            s.hOffset = 0;
            Repaint(window);
        } else {
            PostMessageA(window, WM_VSCROLL, SB_TOP, 0);
        }
        break;
    case VK_END:
        if (ctrl) {
            s.hOffset = RightEnd(s);
            Repaint(window);
        } else {
            PostMessageA(window, WM_VSCROLL, SB_BOTTOM, 0);
        }
        break;
    case VK_LEFT: MoveHorizontally(window, -(ctrl ? s.hPageStep : s.hLineStep)); break;
    case VK_RIGHT: MoveHorizontally(window, ctrl ? s.hPageStep : s.hLineStep); break;
    default: break;
    }
    return DefWindowProcW(window, WM_KEYDOWN, wParam, lParam);
}

// WM_VSCROLL (scroll code | thumb position << 16, bar). The page follows the
// thumb only when it is released.
LRESULT OnVScroll(HWND window, WPARAM wParam, LPARAM lParam) {
    ViewerState& s = g_viewer;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: s.stepDelta = -1; break;
    case SB_LINEDOWN: s.stepDelta = 1; break;
    case SB_PAGEUP: s.stepDelta = -s.pageLines; break;
    case SB_PAGEDOWN: s.stepDelta = s.pageLines; break;
    case SB_THUMBPOSITION: {
        int low = 0, high = 0;
        GetScrollRange(window, SB_VERT, &low, &high);
        s.stepTarget = ThumbToOffset(HIWORD(wParam), high, s.file.length);
        break;
    }
    case SB_TOP: {
        // From a report that kept the position, Home reopens the file there.
        FileOffset kept = 0;
        if (ReportReopensAt(&kept)) {
            PostMessageA(window, WMU_REPOSITION, 0, EncodeTarget(kept));
            return 0;
        }
        s.stepTarget = 0;
        break;
    }
    case SB_BOTTOM: s.stepTarget = s.file.length; break;
    default: return DefWindowProcW(window, WM_VSCROLL, wParam, lParam);
    }
    PostStep(window, s.stepDelta, s.stepTarget);
    s.stepDelta = 0;
    s.stepTarget = -1;
    return 0;
}

// WM_HSCROLL (scroll code | thumb position << 16, bar).
LRESULT OnHScroll(HWND window, WPARAM wParam) {
    ViewerState& s = g_viewer;
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: MoveHorizontally(window, -s.hLineStep); break;
    case SB_LINERIGHT: MoveHorizontally(window, s.hLineStep); break;
    case SB_PAGELEFT: MoveHorizontally(window, -s.hPageStep); break;
    case SB_PAGERIGHT: MoveHorizontally(window, s.hPageStep); break;
    case SB_THUMBPOSITION:
        // The horizontal thumb position is the column itself and needs no scaling.
        s.hOffset = HIWORD(wParam);
        Repaint(window);
        break;
    case SB_LEFT:
        s.hOffset = 0;
        Repaint(window);
        break;
    case SB_RIGHT:
        s.hOffset = RightEnd(s);
        Repaint(window);
        break;
    // Dragging sends SB_THUMBTRACK, which is ignored here, so the text moves when the thumb is
    // released.
    default: break;
    }
    return 0;
}

// WM_MOUSEWHEEL, WM_MOUSEHWHEEL (key state | signed turn << 16, screen
// point). The wheel moves the page by the system's lines a notch (a page
// where the system says so) through the keys' WMU_STEP; Shift+wheel and a
// tilt move sideways by the system's characters a notch. Fractions of a
// notch add up. Ctrl+wheel is left to the default processing.
LRESULT OnMouseWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewerState& s = g_viewer;
    const int keys = GET_KEYSTATE_WPARAM(wParam);
    const int turn = GET_WHEEL_DELTA_WPARAM(wParam);
    if (keys & MK_CONTROL) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_MOUSEWHEEL && !(keys & MK_SHIFT)) {
        // Away from the user: towards the start of the file.
        const int lines = WheelLines(&s.wheelRows, turn, WheelSetting(SPI_GETWHEELSCROLLLINES, 3),
                                     s.pageLines);
        if (lines != 0) PostStep(window, -lines, -1);
        return 0;
    }
    // A tilt to the right, or Shift and a turn towards the user, shows more
    // of the right.
    const int right = message == WM_MOUSEHWHEEL ? turn : -turn;
    const int columns = WheelLines(&s.wheelColumns, right,
                                   WheelSetting(SPI_GETWHEELSCROLLCHARS, 3), s.hPageStep);
    if (columns != 0) MoveHorizontally(window, columns);
    return 0;
}
