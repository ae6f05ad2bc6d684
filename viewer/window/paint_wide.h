// Painting a line of UTF-8 text (Text format in a Unicode code) with the
// wide text function, one fixed cell per column.
#pragma once

#include <windows.h>

// Draws the line from column `skip` with its first column at x, clip->top,
// opaque and clipped to *clip; returns the width drawn in pixels.
int DrawWideText(HDC dc, int x, const RECT* clip, const unsigned char* utf8, int length, int skip,
                 int charWidth);
