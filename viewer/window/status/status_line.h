// The status line: a status bar at the foot of the window while the option
// is on. Its parts: the top line's offset and percentage, the file size, the
// format, code and wrap, and a notice (what a search found, its progress,
// what follow mode saw).
#pragma once

#include <windows.h>

// Part numbers of the status bar.
constexpr int kStatusPosition = 0;
constexpr int kStatusSize = 1;
constexpr int kStatusLook = 2;
constexpr int kStatusNotice = 3;

// Creates or destroys the bar as the option says, then lays the page out
// again (the page's height changes).
void ApplyStatusLine(HWND window);

// The bar, or null while hidden.
HWND StatusLineWindow();
// Pixels the bar takes from the client area's height (0 while hidden).
int StatusLineHeight();
// Sizes the bar to a client area of `width`.
void PlaceStatusLine(int width);
// The first three parts from the viewer's state; a notice stays until the
// top line moves.
void UpdateStatusLine();
// Shows `text` in the notice part at once. With `hold` false the notice goes
// at the next move of the top line; a progress text passes true.
void ShowStatusNotice(const char* text, bool hold = false);
// Forgets the bar's handle after the window that held it was destroyed.
void ForgetStatusLine();
