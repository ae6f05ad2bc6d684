// The About box "DialogAbout".
#include "viewer/resources/resource_ids.h"
#include "viewer/window/commands.h"
#include "viewer/window/rules/version_line.h"

// WM_INITDIALOG puts the version line into its static text; OK ends with 1,
// Cancel and the close box with 0.
INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        char line[128];
        FormatVersionLine(line, sizeof line);
        SetDlgItemTextA(dialog, IDC_ABOUT_VERSION, line);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) EndDialog(dialog, 1);
        if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
        return TRUE;
    case WM_CLOSE:
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    default: return FALSE;
    }
}
