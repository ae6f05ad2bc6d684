// Go To: a byte offset, a percentage or (in Text) a line number, asked for in
// the dialog "GoToPosition" and then shown at the top of the page.
#pragma once

#include <windows.h>

#include "viewer/window/rules/goto_target.h"

// The dialog's procedure; it ends with 1 and the target it read, or 0.
INT_PTR CALLBACK GoToDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// What the last confirmed Go To dialog asked for.
extern GoToTarget g_goToTarget;

// Ctrl+G: runs the dialog, then GoTo. Returns 1 when the page moved.
LRESULT RunGoTo(HWND window);

// Moves the top of the page to the target. A line number is counted from the
// start of the file (progress and Esc as a long search); a line beyond the
// last is refused with a message. Returns 1 when the page moved.
int GoTo(HWND window, const GoToTarget& target);
