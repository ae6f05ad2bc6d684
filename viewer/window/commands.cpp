// WM_COMMAND: the menu and accelerator commands.
#include "viewer/settings/options.h"
#include "viewer/window/handlers.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

namespace {

// Re-formats the page in the current format from the same top line.
void Reformat(HWND window) {
    if (SendMessageA(window, WMU_RELAYOUT, 0, -1) == 0) PostMessageA(window, WMU_REPOSITION, 0, -1);
}

void SwitchFormat(HWND window, int format) {
    DisplayOptions& d = g_displayOptions;
    if (d.format >= 0 && d.format < 3) d.formatFlags[d.format] = d.flags;
    d.format = format;
    d.flags = d.formatFlags[format];
    Reformat(window);
}

void ToggleWrap(HWND window) {
    DisplayOptions& d = g_displayOptions;
    d.flags ^= DF_WRAP;
    CurrentFormatter();  // clamps the format index
    d.formatFlags[d.format] = d.flags;
    Reformat(window);
}

}  // namespace

// WM_COMMAND (command number in the low word, lParam unused). No command
// goes to the default processing.
LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM) {
    switch (LOWORD(wParam)) {
    case IDM_OPEN: return OnOpenCommand(window);
    case IDM_EXIT: SendMessageA(window, WM_CLOSE, 0, 0); return 0;
    case IDM_TEXT: SwitchFormat(window, 0); return 0;
    case IDM_HEX: SwitchFormat(window, 1); return 0;
    case IDM_RAW: SwitchFormat(window, 2); return 0;
    case IDM_WRAP: ToggleWrap(window); return 0;
    default: return 0;
    }
}

// WM_INITMENUPOPUP (popup menu, position | system-menu flag << 16).
LRESULT OnInitMenuPopup(HWND window, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, WM_INITMENUPOPUP, wParam, lParam);
}
