// A pattern made ready for the fast scan: folded once, with the two pattern
// positions whose bytes the vector filter tests before a full compare.
#pragma once

#include <cstdint>

#include "search.h"

struct Needle {
    unsigned char bytes[kPatternMax];  // folded to lowercase when `fold`
    std::int32_t length;               // 1..kPatternMax
    bool fold;                         // 'A'..'Z' compare equal to 'a'..'z'
    std::int32_t probe[2];             // indices of the filter bytes (may be equal)
    unsigned char want[2];             // filter: (byte | orMask) == want
    unsigned char orMask[2];           // 0x20 for a letter when folding, else 0
};

// False when the length is outside 1..kPatternMax.
bool MakeNeedle(Needle* needle, std::int32_t length, const unsigned char* pattern,
                std::uint16_t flags);

// First match starting in [from, bytes - length], or -1. Reads only
// data[0, bytes).
std::int32_t NextMatch(const Needle* needle, const unsigned char* data, std::int32_t bytes,
                       std::int32_t from);

inline bool IsUpper(unsigned char b) { return b >= 'A' && b <= 'Z'; }
inline unsigned char Fold(unsigned char b) {
    return IsUpper(b) ? static_cast<unsigned char>(b + 0x20) : b;
}

// The compare at one position, after the filter let it through. No call to
// memcmp: a call inside the vector loops makes the compiler spill their
// registers on every step.
inline bool FullMatch(const Needle* n, const unsigned char* at) {
    if (!n->fold) {
        for (std::int32_t k = 0; k < n->length; ++k)
            if (at[k] != n->bytes[k]) return false;
        return true;
    }
    for (std::int32_t k = 0; k < n->length; ++k)
        if (Fold(at[k]) != n->bytes[k]) return false;
    return true;
}
