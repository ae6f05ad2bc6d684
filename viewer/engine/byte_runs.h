// Runs of bytes drawn through a translation table, sixteen at a time where
// the table allows: the ANSI tables show every byte from 0x20 up as itself
// and the control bytes as one symbol but for a few (tab, form feed), so
// sixteen bytes are drawn with a few compares and blends, with no branch
// that random bytes would make unpredictable. Internal to the engine; SSE2
// is part of every x86-64, other targets take the plain loop.
#pragma once

#include <cstdint>
#include <cstring>

#include "lowest_bit.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KALDO_RUNS_SSE2 1
#endif

namespace byteruns {

// What a table does, as far as the vector path needs it.
struct TableShape {
    const unsigned char* table;
    bool vector;              // 0x20..0xFF as themselves, controls as below
    unsigned char fill;       // what most control bytes show
    int exceptions;           // control bytes that show something else
    unsigned char byte[4];
    unsigned char shown[4];
#if KALDO_RUNS_SSE2
    // The same, broadcast once rather than at every sixteen bytes.
    __m128i fillV;
    __m128i byteV[4];
    __m128i shownV[4];
#endif
};

inline TableShape ShapeOf(const unsigned char* table) {
    TableShape s{};
    s.table = table;
    s.vector = true;
    s.fill = table[0];
    for (int b = 0x20; b < 256; ++b)
        if (table[b] != b) s.vector = false;
    for (int b = 1; b < 0x20 && s.vector; ++b) {
        if (table[b] == s.fill) continue;
        if (s.exceptions == 4) {
            s.vector = false;
            break;
        }
        s.byte[s.exceptions] = static_cast<unsigned char>(b);
        s.shown[s.exceptions] = table[b];
        ++s.exceptions;
    }
#if KALDO_RUNS_SSE2
    s.fillV = _mm_set1_epi8(static_cast<char>(s.fill));
    for (int e = 0; e < 4; ++e) {
        s.byteV[e] = _mm_set1_epi8(static_cast<char>(s.byte[e]));
        s.shownV[e] = _mm_set1_epi8(static_cast<char>(s.shown[e]));
    }
#endif
    return s;
}

#if KALDO_RUNS_SSE2
// Where `equal` is set, `to`; elsewhere `from`.
inline __m128i Blend(__m128i equal, __m128i to, __m128i from) {
    return _mm_or_si128(_mm_and_si128(equal, to), _mm_andnot_si128(equal, from));
}

// The sixteen bytes of `v` as a vector table shows them.
inline __m128i Shown16(__m128i v, const TableShape& shape) {
    const __m128i flipped = _mm_xor_si128(v, _mm_set1_epi8(static_cast<char>(0x80)));
    const __m128i control = _mm_cmplt_epi8(flipped, _mm_set1_epi8(static_cast<char>(0xA0)));
    __m128i r = Blend(control, shape.fillV, v);
    for (int e = 0; e < shape.exceptions; ++e)
        r = Blend(_mm_cmpeq_epi8(v, shape.byteV[e]), shape.shownV[e], r);
    return r;
}

// Bit i set: byte i of the sixteen is a control byte (below 0x20), the only
// bytes a vector table may show as something else.
inline std::uint32_t ControlBits(__m128i v) {
    const __m128i flipped = _mm_xor_si128(v, _mm_set1_epi8(static_cast<char>(0x80)));
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmplt_epi8(flipped, _mm_set1_epi8(static_cast<char>(0xA0)))));
}

// Stores the sixteen bytes of `v` (read from `in`) at `out` as the table
// shows them.
inline void Translate16(unsigned char* out, const unsigned char* in, __m128i v,
                        const TableShape& shape) {
    if (!shape.vector) {
        for (int i = 0; i < 16; ++i) out[i] = shape.table[in[i]];
        return;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), Shown16(v, shape));
}
#endif

// out[i] = table[in[i]] for i < n.
inline void Translate(unsigned char* out, const unsigned char* in, std::int32_t n,
                      const TableShape& shape) {
    std::int32_t i = 0;
#if KALDO_RUNS_SSE2
    for (; i + 16 <= n; i += 16)
        Translate16(out + i, in + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                    shape);
#endif
    for (; i < n; ++i) out[i] = shape.table[in[i]];
}

}  // namespace byteruns
