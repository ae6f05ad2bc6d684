// Line tables for the window's rules: lines of equal size at chosen offsets.
#pragma once

#include <string>
#include <vector>

#include "support/held.h"
#include "viewer/engine/engine.h"

namespace table {

// `count` lines of `size` bytes from offset `base`, in slots first..first +
// count - 1, each with the text "L<k>" (k counted from 0), then the
// terminator. `current` defaults to `first`.
struct Lines {
    std::vector<LineEntry> entries;
    std::vector<unsigned char> text;
    LineTable table;
    TextBuffer buffer;

    Lines(int count, FileOffset size = 10, FileOffset base = 0, int first = 0, int capacity = 1000)
        : entries(static_cast<size_t>(capacity)), text(32760) {
        buffer = TextBuffer{text.data(), 32760, 0};
        for (int k = 0; k < count; ++k) {
            const std::string s = "L" + std::to_string(k);
            LineEntry& e = entries[static_cast<size_t>(first + k)];
            e = LineEntry{base + k * size, buffer.used, static_cast<std::int32_t>(s.size()), 0};
            for (char c : s) text[static_cast<size_t>(buffer.used++)] = static_cast<unsigned char>(c);
        }
        entries[static_cast<size_t>(first + count)] = LineEntry{base + count * size, 0, -1, 0};
        table = LineTable{entries.data(), static_cast<std::int16_t>(capacity),
                          static_cast<std::int16_t>(first), static_cast<std::int16_t>(first),
                          static_cast<std::int16_t>(first + count)};
    }
    Lines& Top(int current) {
        table.current = static_cast<std::int16_t>(current);
        return *this;
    }
    FileOffset Offset(int slot) const { return entries[static_cast<size_t>(slot)].offset; }
};

// A mark table of the viewer's size with its sentinel slot.
using Marks = held::Marks;

}  // namespace table
