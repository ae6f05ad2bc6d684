/*
 * Beeps, then blocks in the message box; the focus moves once it is closed.
 */
#include "viewer/window/bad_options.h"

#include "viewer/window/beep.h"

void ShowBadOptions(HWND dialog, int field, const char* message) {
    ViewerBeep(MB_ICONHAND);
    MessageBoxA(dialog, message, "Bad Options", MB_ICONHAND);
    SetFocus(GetDlgItem(dialog, field));
}
