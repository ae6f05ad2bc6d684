// Mouse selection of whole lines.
#include "viewer/window/handlers.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

// WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
// WM_RBUTTONDOWN (key state, position).
LRESULT OnMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// WMU_SELSTART, WMU_SELEXTEND (key state, position); WMU_SELCLEAR (any).
LRESULT OnSelection(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewerState& s = g_viewer;
    if (message == WMU_SELCLEAR) {
        s.selStart = s.selEnd = -1;
        s.anchorStart = s.anchorEnd = -1;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
