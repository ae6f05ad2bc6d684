// Engine records with memory of their own, for tests. The memory starts
// filled with a value no formatter writes, and the text has guard bytes
// after its capacity, so that a test sees exactly what was written.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "viewer/engine/engine.h"

namespace held {

constexpr unsigned char kGuardByte = 0xAB;
constexpr int kGuardBytes = 16;

// A line table and its text buffer.
struct Lines {
    std::vector<LineEntry> entries;
    std::vector<unsigned char> bytes;  // textCapacity, then the guard bytes
    LineTable table;
    TextBuffer text;
    Lines(int capacity, int textCapacity, LineEntry fill = LineEntry{-7, -7, -7, 0xDEAD});
    // Line k's characters.
    std::string Text(int k) const;
    // The characters of lines from..to - 1, in order.
    std::vector<std::string> Texts(int from, int to) const;
    // Nothing was written past the text's capacity.
    bool GuardKept() const;
};

// A mark table of `capacity` marks with its sentinel slot.
struct Marks {
    std::vector<MarkEntry> entries;
    MarkTable table;
    explicit Marks(int capacity = kMarkCapacity, const std::vector<FileOffset>& offsets = {});
    std::vector<FileOffset> Offsets() const;
    std::vector<std::pair<FileOffset, std::int32_t>> Held() const;  // offsets and bits
};

}  // namespace held
