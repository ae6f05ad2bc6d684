// The main window procedure: a short dispatch to one handler per message
// family.
#include "viewer/window/handlers.h"
#include "viewer/window/viewer.h"

LRESULT CALLBACK ViewerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return OnCreate(window, wParam, lParam);
    case WM_DESTROY: return OnDestroy(window);
    case WM_CLOSE: return OnClose(window);
    case WM_SIZE: return OnSize(window, wParam, lParam);
    case WM_PAINT: return OnPaint(window);
    case WM_ERASEBKGND: return OnEraseBackground(window, wParam, lParam);
    case WM_KEYDOWN: return OnKeyDown(window, wParam, lParam);
    case WM_VSCROLL: return OnVScroll(window, wParam, lParam);
    case WM_HSCROLL: return OnHScroll(window, wParam);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: return OnMouseWheel(window, message, wParam, lParam);
    case WM_COMMAND: return OnCommand(window, wParam, lParam);
    case WM_INITMENUPOPUP: return OnInitMenuPopup(window, wParam, lParam);
    case WM_DROPFILES: return OnDropFiles(window, wParam);
    case WM_TIMER: return OnTimer(window, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_CAPTURECHANGED: return OnMouse(window, message, wParam, lParam);
    case WMU_REPOSITION:
    case WMU_STEP: return OnPosition(window, message, wParam, lParam);
    case WMU_RELAYOUT: return OnRelayout(window, false);
    case WMU_SETFONT: return OnSetFont(window);
    case WMU_OPEN: return OnOpen(window, wParam, lParam);
    case WMU_LOADFILE: return OnLoadFile(window, lParam);
    case WMU_OPENSTARTUP: return OnOpenStartup(window, lParam);
    case WMU_SELSTART:
    case WMU_SELEXTEND:
    case WMU_SELCLEAR: return OnSelection(window, message, wParam, lParam);
    default: return DefWindowProcW(window, message, wParam, lParam);  // a Unicode window
    }
}
