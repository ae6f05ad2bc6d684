// The window procedure's handlers, one per message family. Each documents
// its wParam and lParam where it is defined.
#pragma once

#include <windows.h>

LRESULT OnCreate(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnDestroy(HWND window);
LRESULT OnClose(HWND window);
LRESULT OnSetFont(HWND window);
LRESULT OnSize(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnRelayout(HWND window, bool fromSize);
LRESULT OnPosition(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnOpen(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnLoadFile(HWND window, LPARAM lParam);
LRESULT OnOpenStartup(HWND window, LPARAM lParam);
LRESULT OnOpenCommand(HWND window);
LRESULT OnDropFiles(HWND window, WPARAM wParam);
LRESULT OnPaint(HWND window);
LRESULT OnEraseBackground(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnKeyDown(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnVScroll(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnHScroll(HWND window, WPARAM wParam);
LRESULT OnMouseWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnCommand(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnInitMenuPopup(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnSelection(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnTimer(HWND window, WPARAM wParam, LPARAM lParam);

// Clear Title: drops the frozen title lines (also run by loading a file).
void ClearTitle(HWND window);

