// What the two Find dialogs share: the refusal of a field, the close box.
#pragma once

#include <windows.h>

// The "Bad Options" message box of a failed check, owned by the dialog;
// the focus goes back to `field`.
void ShowBadOptions(HWND dialog, int field, const char* message);

// The beep of a confirmation or an edit that its check refused.
void BeepRefused();

// WM_CLOSE: the close box acts as Cancel.
INT_PTR OnFindDialogClose(HWND dialog);

// The state of a check box.
bool IsChecked(HWND dialog, int id);
