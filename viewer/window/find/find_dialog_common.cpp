#include "viewer/window/find/find_dialog_common.h"

#include "viewer/window/beep.h"

void ShowBadOptions(HWND dialog, int field, const char* message) {
    ViewerBeep(MB_ICONHAND);
    MessageBoxA(dialog, message, "Bad Options", MB_ICONHAND);
    SetFocus(GetDlgItem(dialog, field));
}

void BeepRefused() { ViewerBeep(MB_ICONASTERISK); }

INT_PTR OnFindDialogClose(HWND dialog) {
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
