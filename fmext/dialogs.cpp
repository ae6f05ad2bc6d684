// The extension's two dialogs: Options and About.
#include "fmext/extension.h"
#include "fmext/fmext_ids.h"

#ifndef KALDO_VERSION
#define KALDO_VERSION "0.0.0"
#endif

namespace {

// WM_INITDIALOG: the two fields with their limits, "&Save" only for a
// writable settings file, the settings path in diagnostic mode.
void InitOptions(HWND dialog) {
    SendDlgItemMessageA(dialog, IDC_MENUTITLE, EM_LIMITTEXT, kMenuTitleChars, 0);
    SetDlgItemTextA(dialog, IDC_MENUTITLE, g_extension.menuTitle);
    SendDlgItemMessageA(dialog, IDC_COMMAND, EM_LIMITTEXT, kStartCommandChars, 0);
    SetDlgItemTextA(dialog, IDC_COMMAND, g_extension.startCommand);
    EnableWindow(GetDlgItem(dialog, IDC_SAVE), !g_extension.profileReadOnly);
    if (g_extension.diagMode) SetDlgItemTextA(dialog, IDC_DIAGPATH, g_extension.profilePath);
}

// "OK" and "&Save": take both fields (each cut to its limit); "&Save" also
// writes them.
void TakeOptions(HWND dialog, bool save) {
    char text[kStartCommandSize];
    GetDlgItemTextA(dialog, IDC_MENUTITLE, text, static_cast<int>(kMenuTitleChars + 1));
    lstrcpynA(g_extension.menuTitle, text, static_cast<int>(kMenuTitleChars + 1));
    GetDlgItemTextA(dialog, IDC_COMMAND, text, static_cast<int>(kStartCommandChars + 1));
    lstrcpynA(g_extension.startCommand, text, static_cast<int>(kStartCommandChars + 1));
    if (save) SaveExtensionSettings();
}

}  // namespace

// Options: WM_INITDIALOG fills the fields; WM_COMMAND IDOK / IDC_SAVE take
// them and close with 1, IDCANCEL closes with 0; WM_CLOSE posts IDCANCEL.
INT_PTR CALLBACK OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        InitOptions(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDC_SAVE:
            TakeOptions(dialog, LOWORD(wParam) == IDC_SAVE);
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    return FALSE;
}

// About: WM_INITDIALOG sets the version line; IDOK closes with 1, IDCANCEL
// with 0; WM_CLOSE posts IDCANCEL.
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        char line[96];
        FormatVersionLine(KALDO_VERSION, __DATE__, __TIME__, line, sizeof line);
        SetDlgItemTextA(dialog, IDC_VERSION, line);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    return FALSE;
}
