// The index of the lowest set bit of a non-zero mask, for the vector scans.
#pragma once

#include <cstdint>
#if defined(_MSC_VER)
#include <intrin.h>
#endif

inline int LowestBit(std::uint32_t mask) {
#if defined(_MSC_VER)
    unsigned long index;
    _BitScanForward(&index, mask);
    return static_cast<int>(index);
#else
    return __builtin_ctz(mask);
#endif
}

// The index of the highest set bit of a non-zero mask.
inline int HighestBit(std::uint32_t mask) {
#if defined(_MSC_VER)
    unsigned long index;
    _BitScanReverse(&index, mask);
    return static_cast<int>(index);
#else
    return 31 - __builtin_clz(mask);
#endif
}

// The same for 64 bits, in halves: no 64-bit scan on 32-bit targets.
inline int LowestBit64(std::uint64_t mask) {
    const std::uint32_t low = static_cast<std::uint32_t>(mask);
    return low != 0 ? LowestBit(low) : 32 + LowestBit(static_cast<std::uint32_t>(mask >> 32));
}
