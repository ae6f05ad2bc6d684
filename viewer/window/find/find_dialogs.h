// The Find dialogs "FindTextOptions" and "FindHexOptions" and the window's
// Find commands. Both dialogs read and write g_searchSpec only, so each one
// shows the pattern the other left.
#pragma once

#include <windows.h>

// Dialog procedures. End with 1 for "Find" and "Mark All", 0 for "Cancel".
INT_PTR CALLBACK FindTextDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FindHexDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// IDM_FINDTEXT / IDM_FINDHEX: runs the dialog, then posts IDM_FINDNEXT or
// IDM_MARKALL. Returns the dialog's result.
LRESULT RunFindDialog(HWND window, int command);

// IDM_FINDNEXT: the next hit becomes the selection and is brought into view.
void FindNext(HWND window);

// IDM_MARKALL: every hit in the file gets an LF_FOUND mark; the page moves
// to the first.
void MarkAll(HWND window);

// Find Previous: the last match that starts before the selection (or before
// the end of the page when there is none); with "Wrap around", from the end
// of the file when there is none above.
void FindPrevious(HWND window);
