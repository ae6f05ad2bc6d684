// Picking the filter bytes and finding them. PCRE2 itself skips to these
// units before it tries a match, so a line without them holds no match;
// finding them across a whole block with vector compares spares a call per
// line that could not match anyway.
#include "regex_filter.h"

#include <cstring>

#include "viewer/engine/lowest_bit.h"
#include "viewer/engine/text_rules.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KALDO_FILTER_SSE2 1
#endif

namespace {

// How often a byte is met in text, roughly (letters by their frequency in
// English, per mille); the filter takes the rarest choice.
int Commonness(unsigned b) {
    static const unsigned char kLower[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2, 8, 40, 24,
                                             67, 75, 19, 1,  60, 63, 91, 28, 10, 24, 2, 20, 1};
    if (b == ' ') return 1000;
    if (b >= 'a' && b <= 'z') return kLower[b - 'a'] + 2;
    if (b >= 'A' && b <= 'Z') return kLower[b - 'A'] / 4 + 2;
    if (b >= '0' && b <= '9') return 30;
    if (b == '.' || b == ',' || b == '\t') return 20;
    if (b == '-' || b == ':' || b == '/' || b == '=') return 10;
    if (b < 0x20) return 1;
    return 3;
}

bool IsLetter(unsigned b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; }

// One unit, with its other case when caseless. False for a unit no line
// holds (a line end) or beyond a byte.
bool Add(ByteFilter* f, std::uint32_t unit, bool caseless) {
    if (unit > 0xFF) return false;
    if (textrules::IsLineEnd(unit)) {
        f->never = true;
        return false;
    }
    f->bytes[f->count++] = static_cast<unsigned char>(unit);
    if (caseless && IsLetter(unit)) f->bytes[f->count++] = static_cast<unsigned char>(unit ^ 0x20);
    return true;
}

int Cost(const ByteFilter& f) {
    int sum = 0;
    for (int k = 0; k < f.count; ++k) sum += Commonness(f.bytes[k]);
    return sum;
}

}  // namespace

bool MaySetCaseless(const char* pattern, std::int64_t length) {
    for (std::int64_t k = 0; k + 1 < length; ++k) {
        if (pattern[k] != '(' || pattern[k + 1] != '?') continue;
        for (std::int64_t j = k + 2; j < length && j < k + 40; ++j) {
            const char c = pattern[j];
            if (c == 'i') return true;
            if (c == ')' || c == ':') break;
        }
    }
    return false;
}

ByteFilter MakeByteFilter(const PatternFacts* facts) {
    ByteFilter best{};
    int bestCost = 0;
    const auto consider = [&](const ByteFilter& f) {
        if (f.never) {
            best = f;
            bestCost = -1;
        }
        if (bestCost < 0 || f.count == 0) return;
        const int cost = Cost(f);
        if (best.count == 0 || cost < bestCost) {
            best = f;
            bestCost = cost;
        }
    };
    if (facts->hasLast) {
        ByteFilter f{};
        if (!Add(&f, facts->last, facts->caseless)) f.count = 0;
        consider(f);
    }
    if (facts->hasFirst) {
        ByteFilter f{};
        if (!Add(&f, facts->first, facts->caseless)) f.count = 0;
        consider(f);
    }
    if (facts->bitmap != nullptr) {
        ByteFilter f{};
        bool fits = true;
        for (unsigned b = 0; b < 256 && fits; ++b) {
            if ((facts->bitmap[b / 8] & (1u << (b % 8))) == 0) continue;
            if (textrules::IsLineEnd(b)) continue;  // no line holds one
            if (f.count == 4) fits = false;
            else f.bytes[f.count++] = static_cast<unsigned char>(b);
        }
        // An empty set: only a line end could start a match.
        if (fits && f.count == 0) f.never = true;
        if (fits) consider(f);
    }
    return best;
}

std::int32_t FindFilterByte(const ByteFilter* filter, const unsigned char* data,
                            std::int32_t from, std::int32_t to) {
    if (from >= to) return to;
    if (filter->count == 1) {
        const void* p = std::memchr(data + from, filter->bytes[0], static_cast<size_t>(to - from));
        return p == nullptr ? to : static_cast<std::int32_t>(static_cast<const unsigned char*>(p) - data);
    }
    std::int32_t i = from;
#ifdef KALDO_FILTER_SSE2
    __m128i want[4];
    for (int k = 0; k < 4; ++k)
        want[k] = _mm_set1_epi8(static_cast<char>(filter->bytes[k < filter->count ? k : 0]));
    for (; i + 32 <= to; i += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16));
        __m128i ha = _mm_cmpeq_epi8(a, want[0]), hb = _mm_cmpeq_epi8(b, want[0]);
        for (int k = 1; k < 4; ++k) {
            ha = _mm_or_si128(ha, _mm_cmpeq_epi8(a, want[k]));
            hb = _mm_or_si128(hb, _mm_cmpeq_epi8(b, want[k]));
        }
        const std::uint32_t mask = static_cast<std::uint32_t>(_mm_movemask_epi8(ha)) |
                                   (static_cast<std::uint32_t>(_mm_movemask_epi8(hb)) << 16);
        if (mask != 0) return i + LowestBit(mask);
    }
#endif
    for (; i < to; ++i)
        for (int k = 0; k < filter->count; ++k)
            if (data[i] == filter->bytes[k]) return i;
    return to;
}
