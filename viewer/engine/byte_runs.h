// Runs of bytes drawn through a translation table, sixteen at a time where
// the table allows: the ANSI tables show every byte from 0x20 up as itself,
// so only the control bytes among the sixteen need a lookup. Internal to the
// engine; SSE2 is part of every x86-64, other targets take the plain loop.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KALDO_RUNS_SSE2 1
#if defined(_MSC_VER)
#include <intrin.h>
#endif
#endif

namespace byteruns {

// Whether `table` shows the bytes 0x20 to 0xFF as themselves.
inline bool UpperIsIdentity(const unsigned char* table) {
    for (int b = 0x20; b < 256; ++b)
        if (table[b] != b) return false;
    return true;
}

inline int LowestBit(std::uint32_t mask) {
#if defined(_MSC_VER)
    unsigned long index;
    _BitScanForward(&index, mask);
    return static_cast<int>(index);
#else
    return __builtin_ctz(mask);
#endif
}

#if KALDO_RUNS_SSE2
// Bits of the bytes below 0x20.
inline std::uint32_t ControlMask(__m128i v) {
    const __m128i flipped = _mm_xor_si128(v, _mm_set1_epi8(static_cast<char>(0x80)));
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmplt_epi8(flipped, _mm_set1_epi8(static_cast<char>(0xA0)))));
}

// Stores the sixteen bytes of `v` (read from `in`) at `out` as the table
// shows them; `upper` is UpperIsIdentity of the table.
inline void Translate16(unsigned char* out, const unsigned char* in, __m128i v,
                        const unsigned char* table, bool upper) {
    if (!upper) {
        for (int i = 0; i < 16; ++i) out[i] = table[in[i]];
        return;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    for (std::uint32_t m = ControlMask(v); m != 0; m &= m - 1) {
        const int i = LowestBit(m);
        out[i] = table[in[i]];
    }
}
#endif

// out[i] = table[in[i]] for i < n.
inline void Translate(unsigned char* out, const unsigned char* in, std::int32_t n,
                      const unsigned char* table, bool upper) {
    std::int32_t i = 0;
#if KALDO_RUNS_SSE2
    for (; i + 16 <= n; i += 16)
        Translate16(out + i, in + i,
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), table, upper);
#else
    (void)upper;
#endif
    for (; i < n; ++i) out[i] = table[in[i]];
}

}  // namespace byteruns
