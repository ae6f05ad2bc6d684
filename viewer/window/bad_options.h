// The refusal of an option dialog's field, shown alike by every dialog.
#pragma once

#include <windows.h>

// An error beep, then the "Bad Options" message box owned by the dialog;
// the focus goes back to `field`.
void ShowBadOptions(HWND dialog, int field, const char* message);
