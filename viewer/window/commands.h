// The window's own commands that live outside the command dispatch: marks,
// title, Always on Top, About, the clipboard copy and the help.
#pragma once

#include <windows.h>

#include "viewer/engine/engine.h"

// IDM_MARKTOGGLE, IDM_MARKSET, IDM_MARKRESET, IDM_UNMARKALL, IDM_MARKNEXT.
void RunMarkCommand(HWND window, int command);

// IDM_FREEZETITLE: the selected lines of the line window become the title.
void FreezeTitle(HWND window);

// IDM_ONTOP (toggle) and IDM_ONTOPSET (on).
void SetAlwaysOnTop(HWND window, int on);

// The dialog procedure of "DialogAbout".
INT_PTR CALLBACK AboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the display lines covering [start, end) on the clipboard as CF_TEXT,
// formatted as the given format shows them. `end` negative: the end of the
// file. Returns 1 when text went to the clipboard, else 0.
int CopyLinesToClipboard(HWND window, FileOffset start, FileOffset end, const ViewedFile* file,
                         const Layout* layout);

// IDM_PRINT, IDM_PRINTPAGE, IDM_PRINTFILE: a print job of the viewed file.
void RunPrintCommand(HWND window, int command);
// IDM_PAGESETUP: the Page Setup dialog; returns its result.
LRESULT RunPageSetup(HWND window);
