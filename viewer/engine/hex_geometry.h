// Where a Hex Dump line puts its parts: an offset label, groups of four
// bytes as hexadecimal digits, then the same bytes as characters. The
// formatter writes by it and the match painting measures by it.
#pragma once

#include <cstdint>

#include "engine.h"

// One layout: `groups` groups of four bytes after a label of `digits`
// digits. Byte place i (0 to bytes - 1) shows as two digits from
// HexDigitColumn and one character at HexCharColumn.
struct HexGeometry {
    std::int32_t digits;  // of the label
    std::int32_t groups;
    std::int32_t bytes;   // 4 * groups
    std::int32_t hex;     // column of the first digit of the bytes: d + 2
    std::int32_t chars;   // column of the first character: 9 * groups + d + 3
    std::int32_t length;  // 13 * groups + d + 3
};

// The most groups that fit `width` columns (16, 8, 4, 2 or 1) with the
// label of a file of `fileLength` bytes; false when not even one fits.
bool HexGeometryFor(std::int32_t width, FileOffset fileLength, HexGeometry* geometry);

// A group's eight digits are followed by a blank.
inline std::int32_t HexDigitColumn(const HexGeometry& g, std::int32_t place) {
    return g.hex + 2 * place + place / 4;
}
inline std::int32_t HexCharColumn(const HexGeometry& g, std::int32_t place) {
    return g.chars + place;
}
