#include "utf8.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KALDO_UTF8_SSE2 1
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KALDO_UTF8_AVX512 1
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

// Most text is ASCII: sixteen bytes, then eight, are tested and copied at
// once; other bytes go through the table one by one, without branches.
char* PlainAnsiToUtf8(char* out, const unsigned char* text, size_t length) {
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
        const unsigned char* t = text + i;
        out = PutUtf8(out, t[0]);
        out = PutUtf8(out, t[1]);
        out = PutUtf8(out, t[2]);
        out = PutUtf8(out, t[3]);
        out = PutUtf8(out, t[4]);
        out = PutUtf8(out, t[5]);
        out = PutUtf8(out, t[6]);
        out = PutUtf8(out, t[7]);
    }
    for (; i < length; ++i) out = PutUtf8(out, text[i]);
    return out;
}

#if KALDO_UTF8_AVX512
// Sixteen characters at a time, each spread over four lanes of a 64-byte
// vector holding its sequence, and the lanes past each sequence's length
// squeezed out: 0xA0..0xFF take two bytes worked out in place, 0x80..0x9F
// their entry of the table, looked up as one 128-byte table.
// The vectors the loop needs, loaded from memory: broadcasts made in the
// loop would take the shuffle unit the loop is short of.
struct WideLanes {
    alignas(64) unsigned char spread[64];  // the character of each lane
    alignas(64) unsigned char lane[64];    // the lane's place in its character
    alignas(64) unsigned char fill[7][64];
    enum { k80, k20, k03, kC0, k3F, k1F, k3 };
    WideLanes() {
        const unsigned char values[7] = {0x80, 0x20, 0x03, 0xC0, 0x3F, 0x1F, 3};
        for (int l = 0; l < 64; ++l) {
            spread[l] = static_cast<unsigned char>(l / 4);
            lane[l] = static_cast<unsigned char>(l % 4);
            for (int k = 0; k < 7; ++k) fill[k][l] = values[k];
        }
    }
};
const WideLanes kWide;

__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,popcnt")))
char* WideAnsiToUtf8(char* out, const unsigned char* text, size_t length) {
    const __m512i spreadV = _mm512_load_si512(kWide.spread);
    const __m512i laneV = _mm512_load_si512(kWide.lane);
    const __m512i highLo = _mm512_loadu_si512(&kUtf8.entry[0x80]);
    const __m512i highHi = _mm512_loadu_si512(&kUtf8.entry[0x90]);
    const __m512i lengthLane = _mm512_load_si512(kWide.fill[WideLanes::k3]);
    const __m512i c80 = _mm512_load_si512(kWide.fill[WideLanes::k80]);
    const __m512i c20 = _mm512_load_si512(kWide.fill[WideLanes::k20]);
    const __m512i c03 = _mm512_load_si512(kWide.fill[WideLanes::k03]);
    const __m512i cC0 = _mm512_load_si512(kWide.fill[WideLanes::kC0]);
    const __m512i c3F = _mm512_load_si512(kWide.fill[WideLanes::k3F]);
    const __m512i c1F = _mm512_load_si512(kWide.fill[WideLanes::k1F]);
    const __mmask64 first = 0x1111111111111111ull;   // lane 0 of each character
    const __mmask64 firstTwo = 0x3333333333333333ull;
    for (size_t i = 0; i < length; i += 16) {
        // The last characters are loaded and stored under a mask: no byte
        // past the text is read, none past the room is written.
        const size_t n = length - i < 16 ? length - i : 16;
        const __mmask16 in = static_cast<__mmask16>((1u << n) - 1);
        const __m128i x = _mm_maskz_loadu_epi8(in, text + i);
        if (_mm_movemask_epi8(x) == 0) {
            _mm_mask_storeu_epi8(out, in, x);
            out += n;
            continue;
        }
        const __m512i b = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, spreadV, _mm512_zextsi128_si512(x));
        const __mmask64 ascii = _mm512_cmplt_epu8_mask(b, c80);
        const __mmask64 c1 = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(b, c80), c20);
        // Two bytes: 0xC0 | b >> 6, then 0x80 | b & 0x3F.
        const __m512i lead = _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi16(b, 6), c03), cC0);
        const __m512i trail = _mm512_or_si512(_mm512_and_si512(b, c3F), c80);
        __m512i r = _mm512_mask_blend_epi8(first, trail, lead);
        // The table: entry (b & 0x1F), byte (lane), and its length in byte 3.
        const __m512i entry = _mm512_slli_epi16(_mm512_and_si512(b, c1F), 2);
        const __m512i fromTable = _mm512_permutex2var_epi8(highLo, _mm512_or_si512(entry, laneV), highHi);
        const __m512i tableLength = _mm512_permutex2var_epi8(highLo, _mm512_or_si512(entry, lengthLane), highHi);
        r = _mm512_mask_blend_epi8(c1, r, fromTable);
        r = _mm512_mask_blend_epi8(ascii, r, b);
        const __mmask64 lanes = n == 16 ? ~__mmask64{0} : (__mmask64{1} << (4 * n)) - 1;
        const __mmask64 keep = lanes & ((ascii & first) | (~(ascii | c1) & firstTwo) |
                                        (c1 & _mm512_cmplt_epu8_mask(laneV, tableLength)));
        const std::uint64_t count = _mm_popcnt_u64(keep);
        const __m512i packed = _mm512_maskz_compress_epi8(keep, r);
        if (n == 16)
            _mm512_storeu_si512(out, packed);  // the room has 16 bytes to spare
        else
            _mm512_mask_storeu_epi8(out, (__mmask64{1} << count) - 1, packed);  // count < 60
        out += count;
    }
    // The caller's plain SSE code runs many times slower while the upper
    // halves of the vector registers are in use.
    _mm256_zeroupper();
    return out;
}

bool HasWide() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
           __builtin_cpu_supports("avx512vbmi2");
}
#endif

using Converter = char* (*)(char*, const unsigned char*, size_t);

Converter ChooseConverter() {
#if KALDO_UTF8_AVX512
    if (HasWide() && std::getenv("KALDO_NO_AVX512") == nullptr) return WideAnsiToUtf8;
#endif
    return PlainAnsiToUtf8;
}

const Converter kConverter = ChooseConverter();

}  // namespace

// The wide loop's setup costs more than it saves on a few characters, as in
// Hex Dump's character column.
char* AnsiToUtf8(char* out, const unsigned char* text, size_t length) {
    return length >= 32 ? kConverter(out, text, length) : PlainAnsiToUtf8(out, text, length);
}

char* AnsiToUtf8Plain(char* out, const unsigned char* text, size_t length) {
    return PlainAnsiToUtf8(out, text, length);
}
