/*
 * Small helpers that both Find dialogs call.
 */
#include "viewer/window/find/find_dialog_common.h"

#include "viewer/window/beep.h"

void BeepRefused() { ViewerBeep(MB_ICONASTERISK); }

INT_PTR OnFindDialogClose(HWND dialog) {
    // Posted, so the dialog's own IDCANCEL case ends it with 0.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
