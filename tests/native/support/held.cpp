/*
 * Gives line and mark tables storage in vectors and reads back what the engine wrote there. The
 * records point into the vectors of their own object, so a copied Lines or Marks would still point
 * at the original's memory.
 */
#include "support/held.h"

namespace held {

// The vectors are declared before table and text and so are built first; the data() pointers taken
// here depend on that order.
Lines::Lines(int capacity, int textCapacity, LineEntry fill)
    : entries(static_cast<size_t>(capacity), fill),
      bytes(static_cast<size_t>(textCapacity) + kGuardBytes, kGuardByte),
      table{entries.data(), static_cast<std::int16_t>(capacity), 0, 0, 0},
      text{bytes.data(), textCapacity, 0} {}

std::string Lines::Text(int k) const {
    const LineEntry& e = entries[static_cast<size_t>(k)];
    // Covers both the terminator's -1 and the -7 of a slot never written, whose text offset means
    // nothing.
    if (e.length <= 0) return std::string();
    return std::string(reinterpret_cast<const char*>(bytes.data() + e.textOffset),
                       static_cast<size_t>(e.length));
}

std::vector<std::string> Lines::Texts(int from, int to) const {
    std::vector<std::string> v;
    for (int k = from; k < to; ++k) v.push_back(Text(k));
    return v;
}

bool Lines::GuardKept() const {
    for (size_t k = static_cast<size_t>(text.capacity); k < bytes.size(); ++k)
        if (bytes[k] != kGuardByte) return false;
    return true;
}

Marks::Marks(int capacity, const std::vector<FileOffset>& offsets)
    : entries(static_cast<size_t>(capacity) + 1, MarkEntry{-9, -9}),
      table{entries.data(), static_cast<std::int16_t>(capacity), 0} {
    // Goes through AddMark so that the count is kept by the engine's own code.
    for (FileOffset o : offsets) AddMark(&table, o, LF_MARKED);
}

std::vector<FileOffset> Marks::Offsets() const {
    std::vector<FileOffset> v;
    for (int k = 0; k < table.count; ++k) v.push_back(entries[static_cast<size_t>(k)].offset);
    return v;
}

std::vector<std::pair<FileOffset, std::int32_t>> Marks::Held() const {
    std::vector<std::pair<FileOffset, std::int32_t>> v;
    for (int k = 0; k < table.count; ++k)
        v.emplace_back(entries[static_cast<size_t>(k)].offset, entries[static_cast<size_t>(k)].bits);
    return v;
}

}  // namespace held
