// Painting a line of UTF-8 text (Text format in a Unicode code) with the
// wide text function, one fixed cell per column.
#pragma once

#include <windows.h>

// Draws the line from column `skip` at r->left, r->top, opaque and clipped
// to *r; returns the width drawn in pixels.
int DrawWideText(HDC dc, const RECT* r, const unsigned char* utf8, int length, int skip,
                 int charWidth);
