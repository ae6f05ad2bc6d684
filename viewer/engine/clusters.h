// Clusters of a row of wide text: a character and the characters of no
// columns after it (combining marks, format characters, Hangul medial
// vowels and finals) are one cluster, drawn in the first one's cells, the
// others over it. Portable: the window and the printer measure the ink of
// what they draw, this places it.
#pragma once

#include <cstdint>

#include "unicode.h"

// Does this character join the cluster of the one before it?
inline bool JoinsPrevious(std::uint32_t cp) { return CharColumns(cp) == 0; }

// Is unit k of a WideRow the second half of a pair (it goes with the first)?
inline bool SecondOfPair(const std::uint16_t* units, std::int32_t k) {
    return k > 0 && units[k] >= 0xDC00 && units[k] <= 0xDFFF && units[k - 1] >= 0xD800 &&
           units[k - 1] <= 0xDBFF;
}

// Is unit k of a row a joining character? `advances` are how far each unit
// moves the pen as the layout has it: its columns' cells, 0 for a joining
// unit and for the second half of a pair.
inline bool JoiningUnit(const std::uint16_t* units, const std::int32_t* advances, std::int32_t k) {
    return advances[k] == 0 && !SecondOfPair(units, k);
}

// A character's ink as its font draws it: `width` pixels from `left` pixels
// right of its origin (the A and B of its ABC widths). A width below 0: not
// known.
struct Ink {
    std::int32_t left, width;
};

// Where a row of clusters is drawn: the x of its first unit (0 but for a
// joining unit that starts the row) and its width, the sum of the
// advances.
struct PlacedRow {
    std::int32_t start, width;
};

// Sets the advances `dx` of one text call that draws the n units of a row
// from x = start: each cluster's first character at its cells (`advances`,
// as above), each joining unit with its ink centred over them. ink[k] is
// read for the joining units only; one whose ink is not known is drawn at
// the end of its base, where its font's own advance would put it. A joining
// unit that starts the row is centred over a first cell of `cellWidth`.
PlacedRow PlaceClusters(const std::uint16_t* units, const std::int32_t* advances, std::int32_t n,
                        std::int32_t cellWidth, const Ink* ink, std::int32_t* dx);
