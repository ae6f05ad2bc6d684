// Character cells as ink, to compare what the window drew with glyphs drawn
// here: a cell of a capture of the window, or a glyph drawn in a memory
// bitmap in a font of our choice. Glyphs of one font differ with the
// renderer and the hinting, so shapes are compared loosely: by how much of
// their ink overlaps, and by plain properties (a stroke through the whole
// cell, a shade over all of it).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/capture.h"

namespace glyphcells {

struct Cell {
    int width = 0, height = 0;
    std::vector<bool> ink;
    bool At(int x, int y) const { return ink[static_cast<size_t>(y) * width + x]; }
    int Count() const;
};

// The cell of `shot` at (x, y): ink where a pixel is not `back`.
Cell FromCapture(const wintest::Capture& shot, int x, int y, int width, int height,
                 COLORREF back);

// A white bitmap of width x height after `draw` drew on it (black text on
// white is set), as ink.
Cell Rendered(int width, int height, const std::function<void(HDC)>& draw);
// The part of a cell at (x, y), width x height.
Cell Part(const Cell& c, int x, int y, int width, int height);

// `text` drawn from (0, 0), black on white, in `font`, one cell of `width`
// per unit, with ExtTextOutW (or ExtTextOutA, a byte a unit, when `ansi`).
Cell Drawn(HFONT font, const std::wstring& text, int width, int height, bool ansi = false);

// The share of the ink of both cells that both have: 1 for the same ink,
// 0 for none in common (and 1 for two blank cells).
double Overlap(const Cell& a, const Cell& b);

// A stroke through the whole height: a column inked from the top row to
// the bottom row (one row of slack at each end).
bool VerticalThrough(const Cell& c);
// A stroke through the whole width: a row inked from the left edge to the
// right edge, joining the cells beside.
bool HorizontalThrough(const Cell& c);
// Ink in each quarter of the cell, covering between `least` and `most` of it.
bool Covers(const Cell& c, double least, double most);

// Pixels of `a` that `b` lacks, as a cell.
Cell Without(const Cell& a, const Cell& b);
// The mean x of a cell's ink (-1 when it has none).
double InkCentreX(const Cell& c);

}  // namespace glyphcells
