// The vector filter: for 32 (SSE2) or 64 (AVX2) starts at once, compare the
// two filter bytes of the needle; only starts passing both get FullMatch.
// The starts are taken in order, so the first match found is the first
// there is. AVX2 is chosen at run time; SSE2 is part of every x86-64.
#include "needle_simd.h"

#include "viewer/engine/lowest_bit.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define KALDO_SSE2 1
#include <immintrin.h>
#if defined(_MSC_VER)
#include <intrin.h>
#endif
#endif

#ifdef KALDO_SSE2

#if defined(__GNUC__)
// GCC and Clang accept AVX2 intrinsics only in functions marked for that target. Marking them one
// by one keeps AVX2 instructions out of the rest of the file, which must also run on processors
// without them.
#define KALDO_AVX2_TARGET __attribute__((target("avx2")))
#else
#define KALDO_AVX2_TARGET
#endif

namespace {


// AVX2 needs the processor and the operating system to agree, because the system has to save the
// wide registers on a task switch.
bool HaveAvx2() {
#if defined(_MSC_VER)
    int info[4];
    __cpuid(info, 1);
    // Bit 27 says the system has enabled XGETBV, bit 28 that the processor has AVX. Without the
    // first, _xgetbv would fault, so this test comes before it.
    const bool osSaves = (info[2] & (1 << 27)) != 0 && (info[2] & (1 << 28)) != 0;
    // Bits 1 and 2 (value 6) stand for saved XMM and YMM state; both are required.
    if (!osSaves || (_xgetbv(0) & 6) != 6) return false;
    __cpuidex(info, 7, 0);
    return (info[1] & (1 << 5)) != 0;
#else
    __builtin_cpu_init();  // this runs among the static constructors
    return __builtin_cpu_supports("avx2");
#endif
}

const int g_best = HaveAvx2() ? 2 : 1;
// Must stay below g_best: within one file, dynamic initialisation follows the order of definition.
int g_level = g_best;

// Hands the starts whose bits are set in `mask` (start i + bit) to FullMatch.
inline std::int32_t Verify(const Needle* n, const unsigned char* data, std::int32_t i,
                           std::uint32_t mask) {
    while (mask != 0) {
        std::int32_t at = i + LowestBit(mask);
        if (FullMatch(n, data + at)) return at;
        // Clears the lowest set bit, so candidates are taken in rising order and the first full
        // match is the leftmost.
        mask &= mask - 1;
    }
    return -1;
}

// Bit k of the result is set when start k has both filter bytes in place. `a` and `b` point at the
// two probe positions of the same first start.
template <bool kFold>
inline std::uint32_t Filter16(const unsigned char* a, const unsigned char* b, __m128i want0,
                              __m128i want1, __m128i or0, __m128i or1) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    if (kFold) {
        // ORing 0x20 maps 'K' (0x4B) onto 'k' (0x6B). Where the probe byte isn't a letter the mask
        // is 0, so the data byte is compared unchanged.
        x = _mm_or_si128(x, or0);
        y = _mm_or_si128(y, or1);
    }
    __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(x, want0), _mm_cmpeq_epi8(y, want1));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(hit));
}

template <bool kFold>
std::int32_t Scan16(const Needle* n, const unsigned char* data, std::int32_t last,
                    std::int32_t* from) {
    const __m128i want0 = _mm_set1_epi8(static_cast<char>(n->want[0]));
    const __m128i want1 = _mm_set1_epi8(static_cast<char>(n->want[1]));
    const __m128i or0 = _mm_set1_epi8(static_cast<char>(n->orMask[0]));
    const __m128i or1 = _mm_set1_epi8(static_cast<char>(n->orMask[1]));
    // Moving the base by the probe index lets the same `i` count match starts for both filter
    // bytes.
    const unsigned char* p0 = data + n->probe[0];
    const unsigned char* p1 = data + n->probe[1];
    std::int32_t i = *from;
    // Every start tried lies at or before `last`, so every load stays within
    // the bytes a match there would cover.
    for (; i <= last - 31; i += 32) {
        // The second group of 16 starts goes to bits 16 to 31, so a bit number is the distance
        // from `i`.
        std::uint32_t mask = Filter16<kFold>(p0 + i, p1 + i, want0, want1, or0, or1) |
                             Filter16<kFold>(p0 + i + 16, p1 + i + 16, want0, want1, or0, or1)
                                 << 16;
        std::int32_t at = Verify(n, data, i, mask);
        if (at >= 0) return at;
    }
    *from = i;
    return -1;
}

template <bool kFold>
KALDO_AVX2_TARGET inline std::uint32_t Filter32(const unsigned char* a, const unsigned char* b,
                                                __m256i want0, __m256i want1, __m256i or0,
                                                __m256i or1) {
    __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
    __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
    if (kFold) {
        x = _mm256_or_si256(x, or0);
        y = _mm256_or_si256(y, or1);
    }
    __m256i hit = _mm256_and_si256(_mm256_cmpeq_epi8(x, want0), _mm256_cmpeq_epi8(y, want1));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(hit));
}

template <bool kFold>
KALDO_AVX2_TARGET std::int32_t Scan32(const Needle* n, const unsigned char* data,
                                      std::int32_t last, std::int32_t* from) {
    const __m256i want0 = _mm256_set1_epi8(static_cast<char>(n->want[0]));
    const __m256i want1 = _mm256_set1_epi8(static_cast<char>(n->want[1]));
    const __m256i or0 = _mm256_set1_epi8(static_cast<char>(n->orMask[0]));
    const __m256i or1 = _mm256_set1_epi8(static_cast<char>(n->orMask[1]));
    const unsigned char* p0 = data + n->probe[0];
    const unsigned char* p1 = data + n->probe[1];
    std::int32_t i = *from;
    // A block runs only if all 64 of its starts are at or before `last`; the remainder is left to
    // narrower code through *from.
    for (; i <= last - 63; i += 64) {
        std::uint32_t low = Filter32<kFold>(p0 + i, p1 + i, want0, want1, or0, or1);
        std::uint32_t high = Filter32<kFold>(p0 + i + 32, p1 + i + 32, want0, want1, or0, or1);
        if ((low | high) == 0) continue;
        // The low half goes first, since a hit there lies before any in the high half.
        std::int32_t at = Verify(n, data, i, low);
        if (at < 0) at = Verify(n, data, i + 32, high);
        if (at >= 0) return at;
    }
    *from = i;
    return -1;
}

}  // namespace

int UseVectorLevel(int level) {
    // Clamped to 0..g_best, so a request for AVX2 can't select code the processor lacks.
    g_level = level < 0 ? 0 : level > g_best ? g_best : level;
    return g_level;
}

std::int32_t VectorScan(const Needle* n, const unsigned char* data, std::int32_t last,
                        std::int32_t* from) {
    std::int32_t at = -1;
    // *from stays as it was, so NextMatch's plain loop tries all the starts.
    if (g_level == 0) return -1;
    if (g_level == 2) {
        at = n->fold ? Scan32<true>(n, data, last, from) : Scan32<false>(n, data, last, from);
        if (at >= 0) return at;
    }
    // Also picks up what the 64-wide scan left. With *from = 0 and last = 100, Scan32 tries starts
    // 0 to 63, Scan16 tries 64 to 95, and NextMatch's plain loop gets 96 to 100.
    return n->fold ? Scan16<true>(n, data, last, from) : Scan16<false>(n, data, last, from);
}

#else

// Builds without SSE2 leave *from alone, which hands the entire range to the plain loop.
std::int32_t VectorScan(const Needle*, const unsigned char*, std::int32_t, std::int32_t*) {
    return -1;
}

int UseVectorLevel(int) { return 0; }

#endif
