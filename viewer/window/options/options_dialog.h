// The Display Formatting dialog "FormatOptions" and the window's Options
// command that runs it.
#pragma once

#include <windows.h>

// The dialog procedure. Its creation parameter is the FormatWork record
// (settings/format_work.h) it edits while open. Ends with 1 after OK or
// Save, 0 after Cancel or the close box.
INT_PTR CALLBACK FormatOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "Fo&nt...": the common Font dialog on the display font. A confirmed
// choice goes into the options at once (Cancel of the Display Formatting
// dialog keeps it); a cancelled or failed one only beeps.
void ChooseDisplayFont(HWND dialog);

// IDM_OPTIONS: runs the dialog; after OK or Save the window makes its font
// anew and re-formats the page. Returns the dialog's result.
LRESULT RunOptionsDialog(HWND window);
