#include "tools/kaldo-dump/runs/utf8.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KALDO_UTF8_SSE2 1
#endif

namespace {

// Windows-1252 0x80..0x9F; the five unassigned bytes map to the C1 controls
// of the same number, as the system's conversion does.
const std::uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Each byte's UTF-8 sequence in memory order, at most three bytes, with its
// length in the fourth: one load per byte, stored four bytes at a time.
struct Utf8Table {
    std::uint32_t entry[256];
    Utf8Table() {
        for (int b = 0; b < 256; ++b) {
            std::uint32_t cp = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : static_cast<std::uint32_t>(b);
            unsigned char bytes[4] = {0, 0, 0, 0};
            if (cp < 0x80) {
                bytes[0] = static_cast<unsigned char>(cp);
                bytes[3] = 1;
            } else if (cp < 0x800) {
                bytes[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
                bytes[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
                bytes[3] = 2;
            } else {
                bytes[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
                bytes[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
                bytes[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
                bytes[3] = 3;
            }
            std::memcpy(&entry[b], bytes, 4);
        }
    }
};
const Utf8Table kUtf8;
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the length is read as the top byte");


// Stores four bytes whatever the sequence's length (the fourth is the
// length, overwritten by what follows); the caller leaves room.
inline char* PutUtf8(char* out, unsigned char b) {
    const std::uint32_t entry = kUtf8.entry[b];
    std::memcpy(out, &entry, 4);
    return out + (entry >> 24);
}

inline char* CopyEight(char* out, const unsigned char* t) {
    std::memcpy(out, t, 8);
    return out + 8;
}

inline char* PutEight(char* out, const unsigned char* t) {
    out = PutUtf8(out, t[0]);
    out = PutUtf8(out, t[1]);
    out = PutUtf8(out, t[2]);
    out = PutUtf8(out, t[3]);
    out = PutUtf8(out, t[4]);
    out = PutUtf8(out, t[5]);
    out = PutUtf8(out, t[6]);
    return PutUtf8(out, t[7]);
}

#if KALDO_UTF8_SSE2 && defined(__GNUC__) && !defined(_WIN32)
#define KALDO_UTF8_SSSE3 1
#include <tmmintrin.h>

// For eight characters, as eight 16-bit lanes each holding one character's
// UTF-8 (one byte, or two from 0xA0 up), which bytes to keep, in order:
// entry m is for the lanes whose bit in m is set holding two.
struct Squeeze {
    alignas(16) unsigned char shuffle[256][16];
    unsigned char length[256];
    Squeeze() {
        for (int m = 0; m < 256; ++m) {
            int n = 0;
            for (int lane = 0; lane < 8; ++lane) {
                shuffle[m][n++] = static_cast<unsigned char>(2 * lane);
                if (m & (1 << lane)) shuffle[m][n++] = static_cast<unsigned char>(2 * lane + 1);
            }
            length[m] = static_cast<unsigned char>(n);
            while (n < 16) shuffle[m][n++] = 0x80;  // zero
        }
    }
};
const Squeeze kSqueeze;

// Eight characters of `v` (its low half) with none from 0x80 to 0x9F, as
// UTF-8 at `out`; returns the end.
__attribute__((target("ssse3"))) inline char* EightAsUtf8(char* out, __m128i eight, unsigned high) {
    const __m128i lanes = _mm_unpacklo_epi8(eight, _mm_setzero_si128());
    const __m128i lead = _mm_or_si128(_mm_srli_epi16(lanes, 6), _mm_set1_epi16(0xC0));
    const __m128i trail = _mm_slli_epi16(
        _mm_or_si128(_mm_and_si128(lanes, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80)), 8);
    const __m128i isHigh = _mm_cmpgt_epi16(lanes, _mm_set1_epi16(0x7F));
    const __m128i both = _mm_or_si128(_mm_and_si128(isHigh, _mm_or_si128(lead, trail)),
                                      _mm_andnot_si128(isHigh, lanes));
    const __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(kSqueeze.shuffle[high]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(both, shuffle));
    return out + kSqueeze.length[high];
}

// Sixteen characters at a time: ASCII copied; from 0xA0 up (Latin-1 and
// the symbols Raw Text shows for control bytes) widened to two bytes and
// squeezed together with a shuffle; a sixteen with a byte from 0x80 to
// 0x9F, whose characters take three bytes, through the table.
__attribute__((target("ssse3"))) char* AnsiToUtf8Ssse3(char* out, const unsigned char* text,
                                                       size_t length) {
    size_t i = 0;
    for (; i + 16 <= length; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
        if (high == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
            out += 16;
            continue;
        }
        const __m128i shifted = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(0x80)));
        const __m128i c1 = _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(0x1F)), shifted);
        if (_mm_movemask_epi8(c1) != 0) {
            out = (high & 0xFF) == 0 ? CopyEight(out, text + i) : PutEight(out, text + i);
            out = (high >> 8) == 0 ? CopyEight(out, text + i + 8) : PutEight(out, text + i + 8);
            continue;
        }
        out = EightAsUtf8(out, v, high & 0xFF);
        out = EightAsUtf8(out, _mm_srli_si128(v, 8), high >> 8);
    }
    return AnsiToUtf8Plain(out, text + i, length - i);
}

// Set before main: the processor's features are read here rather than
// trusted to have been read by an earlier constructor.
const bool kHaveSsse3 = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3") != 0);
#endif

}  // namespace

// Most text is ASCII: sixteen bytes, then eight, are tested and copied at
// once; other bytes go through the table one by one, without branches.
char* AnsiToUtf8(char* out, const unsigned char* text, size_t length) {
#if KALDO_UTF8_SSSE3
    if (kHaveSsse3) return AnsiToUtf8Ssse3(out, text, length);
#endif
    return AnsiToUtf8Plain(out, text, length);
}

char* AnsiToUtf8Plain(char* out, const unsigned char* text, size_t length) {
    size_t i = 0;
#if KALDO_UTF8_SSE2
    for (; i + 16 <= length; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        if (_mm_movemask_epi8(v) != 0) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        out += 16;
    }
#endif
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, 8);
        if ((word & 0x8080808080808080ull) == 0) {
            std::memcpy(out, &word, 8);
            out += 8;
            continue;
        }
        out = PutEight(out, text + i);
    }
    for (; i < length; ++i) out = PutUtf8(out, text[i]);
    return out;
}
