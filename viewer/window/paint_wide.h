// Painting a line of wide text with the wide text function, one fixed cell
// per column: UTF-8 (Text format in a Unicode code) or the OEM bytes of the
// ASCII code (oem_text.h).
#pragma once

#include <windows.h>

// Draws the line from column `skip` at r->left, r->top, opaque and clipped
// to *r; returns the width drawn in pixels.
int DrawWideText(HDC dc, const RECT* r, const unsigned char* utf8, int length, int skip,
                 int charWidth);

// Draws `count` bytes of OEM text at r->left, r->top, opaque and clipped to
// *r, a cell each; returns the width drawn in pixels.
int DrawOemText(HDC dc, const RECT* r, const unsigned char* oem, int count, int charWidth);

// The font both draw in when `dc` holds the display font: that font when it
// is TrueType, else a TrueType fixed face of its height.
HFONT WideTextFont(HDC dc);
