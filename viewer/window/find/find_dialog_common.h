// What the two Find dialogs share: the refusal of a field, the close box.
#pragma once

#include <windows.h>

#include "viewer/window/bad_options.h"

// The beep of a confirmation or an edit that its check refused.
void BeepRefused();

// WM_CLOSE: the close box acts as Cancel.
INT_PTR OnFindDialogClose(HWND dialog);

// The state of a check box.
bool IsChecked(HWND dialog, int id);
