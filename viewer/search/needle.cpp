// The scan behind FindInBlock, SearchFile and Mark All. A vector filter tests
// two pattern bytes at 32 positions at once; only positions passing it get
// the full compare. The answer is the one a compare at every position gives.
#include "needle.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define KALDO_SSE2 1
#include <emmintrin.h>
#endif
#if defined(_MSC_VER)
#include <intrin.h>
#endif

namespace {

inline bool IsUpper(unsigned char b) { return b >= 'A' && b <= 'Z'; }
inline bool IsLetter(unsigned char b) { return IsUpper(b) || (b >= 'a' && b <= 'z'); }
inline unsigned char Fold(unsigned char b) {
    return IsUpper(b) ? static_cast<unsigned char>(b + 0x20) : b;
}

// Rough commonness of a byte in everyday files (text first, then binary),
// used only to pick filter bytes that rarely pass; any choice gives the same
// answers.
int Commonness(unsigned char b) {
    static const char kLower[] = "etaoinsrhldcumfpgwybvkxjqz";
    static const char kPunct[] = ".,-_/:;()\"'=<>";
    if (b == ' ') return 255;
    if (b >= 'a' && b <= 'z') return 230 - 4 * static_cast<int>(std::strchr(kLower, b) - kLower);
    if (b >= 'A' && b <= 'Z') return 120 - 3 * static_cast<int>(std::strchr(kLower, b + 0x20) - kLower);
    if (b == '\n' || b == '\r' || b == '\t' || b == 0) return 170;
    if (b >= '0' && b <= '9') return 130;
    if (b != 0 && std::strchr(kPunct, b) != nullptr) return 110;
    if (b == 0xFF) return 100;
    if (b < 0x20) return 30;
    if (b >= 0x80) return 50;
    return 60;
}

int FilterCost(const Needle* n, int k) {
    unsigned char b = n->bytes[k];
    if (n->fold && IsLetter(b)) return Commonness(b) + Commonness(static_cast<unsigned char>(b - 0x20));
    return Commonness(b);
}

inline bool FullMatch(const Needle* n, const unsigned char* at) {
    if (!n->fold) return std::memcmp(at, n->bytes, static_cast<size_t>(n->length)) == 0;
    for (std::int32_t k = 0; k < n->length; ++k)
        if (Fold(at[k]) != n->bytes[k]) return false;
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

#ifdef KALDO_SSE2
// Bit j set when position j passes the filter for the bytes at `a` and `b`.
template <bool kFold>
inline std::uint32_t Filter16(const unsigned char* a, const unsigned char* b, __m128i want0,
                              __m128i want1, __m128i or0, __m128i or1) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    if (kFold) {
        x = _mm_or_si128(x, or0);
        y = _mm_or_si128(y, or1);
    }
    __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(x, want0), _mm_cmpeq_epi8(y, want1));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(hit));
}

template <bool kFold>
std::int32_t VectorScan(const Needle* n, const unsigned char* data, std::int32_t last,
                        std::int32_t* from) {
    const __m128i want0 = _mm_set1_epi8(static_cast<char>(n->want[0]));
    const __m128i want1 = _mm_set1_epi8(static_cast<char>(n->want[1]));
    const __m128i or0 = _mm_set1_epi8(static_cast<char>(n->orMask[0]));
    const __m128i or1 = _mm_set1_epi8(static_cast<char>(n->orMask[1]));
    const unsigned char* p0 = data + n->probe[0];
    const unsigned char* p1 = data + n->probe[1];
    std::int32_t i = *from;
    // All 32 positions start at or before `last`, so every load stays within
    // the bytes a match there would cover.
    for (; i <= last - 31; i += 32) {
        std::uint32_t mask = Filter16<kFold>(p0 + i, p1 + i, want0, want1, or0, or1) |
                             Filter16<kFold>(p0 + i + 16, p1 + i + 16, want0, want1, or0, or1)
                                 << 16;
        while (mask != 0) {
            std::int32_t at = i + LowestBit(mask);
            if (FullMatch(n, data + at)) return at;
            mask &= mask - 1;
        }
    }
    *from = i;
    return -1;
}
#endif

}  // namespace

bool MakeNeedle(Needle* n, std::int32_t length, const unsigned char* pattern,
                std::uint16_t flags) {
    if (length < 1 || length > kPatternMax) return false;
    n->length = length;
    n->fold = (flags & SF_MATCH_CASE) == 0;
    for (std::int32_t k = 0; k < length; ++k) n->bytes[k] = n->fold ? Fold(pattern[k]) : pattern[k];
    int best = 0;
    for (int k = 1; k < length; ++k)
        if (FilterCost(n, k) < FilterCost(n, best)) best = k;
    // A second byte equal to the first filters nothing new.
    auto secondCost = [&](int k) {
        return FilterCost(n, k) + (n->bytes[k] == n->bytes[best] ? 1000 : 0);
    };
    int second = best;
    for (int k = 0; k < length; ++k)
        if (k != best && (second == best || secondCost(k) < secondCost(second))) second = k;
    n->probe[0] = best;
    n->probe[1] = second;
    for (int s = 0; s < 2; ++s) {
        unsigned char b = n->bytes[n->probe[s]];
        bool letter = n->fold && IsLetter(b);
        n->orMask[s] = letter ? 0x20 : 0;
        n->want[s] = b;  // already lowercase when folding
    }
    return true;
}

std::int32_t NextMatch(const Needle* n, const unsigned char* data, std::int32_t bytes,
                       std::int32_t from) {
    const std::int32_t last = bytes - n->length;
    if (from < 0) from = 0;
    if (from > last) return -1;
    std::int32_t i = from;
#ifdef KALDO_SSE2
    std::int32_t hit = n->fold ? VectorScan<true>(n, data, last, &i)
                               : VectorScan<false>(n, data, last, &i);
    if (hit >= 0) return hit;
#endif
    const unsigned char first = n->bytes[0];
    for (; i <= last; ++i) {
        unsigned char b = n->fold ? Fold(data[i]) : data[i];
        if (b == first && FullMatch(n, data + i)) return i;
    }
    return -1;
}
