// Painting a line of wide text with the wide text function, one fixed cell
// per column: UTF-8 (Text format in a Unicode code) or the OEM bytes of the
// ASCII code (oem_text.h).
#pragma once

#include <windows.h>

// Draws the line from column `skip` with its first column at x, clip->top,
// opaque and clipped to *clip; returns the width drawn in pixels.
int DrawWideText(HDC dc, int x, const RECT* clip, const unsigned char* utf8, int length, int skip,
                 int charWidth);

// Draws `count` bytes of OEM text, a cell each, the first at x, clip->top,
// opaque and clipped to *clip; returns the width drawn in pixels.
int DrawOemText(HDC dc, int x, const RECT* clip, const unsigned char* oem, int count,
                int charWidth);

// The font both draw in when `dc` holds the display font: that font when it
// is TrueType, else a TrueType fixed face of its height.
HFONT WideTextFont(HDC dc);
