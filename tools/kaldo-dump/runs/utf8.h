// Windows-1252 characters as UTF-8, as kaldo-dump prints them.
#pragma once

#include <cstddef>
#include <cstdint>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

// Room AnsiToUtf8 may write for `length` characters: three bytes each at
// most, and sixteen more for its whole-vector stores.
inline size_t Utf8Room(size_t length) { return 3 * length + 16; }

// Writes `text` as UTF-8 at `out`, which has Utf8Room(length) bytes;
// returns the end of what it wrote.
char* AnsiToUtf8(char* out, const unsigned char* text, size_t length);
// The same, with no vector code beyond SSE2 (AnsiToUtf8 chooses at run time).
char* AnsiToUtf8Plain(char* out, const unsigned char* text, size_t length);

// Bytes past the end of a text that AnsiToUtf8Padded may read.
constexpr size_t kUtf8ReadPast = 16;

// AnsiToUtf8 for text that may be read kUtf8ReadPast bytes past its end:
// a short ASCII line is one test and one store per sixteen bytes, with no
// tail taken byte by byte. Inline, since it is called once a line.
inline char* AnsiToUtf8Padded(char* out, const unsigned char* text, size_t length) {
#if defined(__SSE2__) || defined(_M_X64)
    for (size_t i = 0; i < length; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const size_t left = length - i;
        const unsigned lanes = left < 16 ? static_cast<unsigned>(left) : 16;
        const std::uint32_t high =
            static_cast<std::uint32_t>(_mm_movemask_epi8(v)) & ((1u << lanes) - 1);
        if (high != 0) return AnsiToUtf8(out, text + i, left);
        // The lanes past the text are overwritten by what follows.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        out += lanes;
    }
    return out;
#else
    return AnsiToUtf8(out, text, length);
#endif
}
