// Line ends found 16 bytes at a time: one compare for CR and one for LF (and
// in EBCDIC two more, for its NL and LF) give a bit per line-end byte, and
// only those bytes are looked at one by one.
#include "line_count.h"

#include <memory>
#include <new>

#include "viewer/engine/lowest_bit.h"
#include "viewer/engine/file_io.h"
#include "viewer/engine/text_rules.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define KALDO_SSE2 1
#include <emmintrin.h>
#if defined(_MSC_VER)
#include <intrin.h>
#endif
#endif

namespace {

using textrules::CR;
using textrules::IsLineEnd;
using textrules::LF;
using textrules::LineEndRule;

// One line-end byte. `joins`: it directly follows an open line end.
// True when the count reached `want`.
template <bool kEbcdic>
inline bool TakeEnd(unsigned char b, bool joins, LineEndState* s, std::int64_t want) {
    const bool pairs = kEbcdic ? textrules::PairsWith(s->open, b, textrules::kEbcdicLineEnds)
                               : textrules::PairsWith(s->open, b);
    if (joins && pairs) {
        s->open = 0;  // the second byte of a CR LF or LF CR
        return false;
    }
    s->open = b;
    return ++s->ends >= want;
}

inline int BitCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu) * 0x0101010101010101u) >> 56);
}

// kEbcdic: EBCDIC's NL and LF end lines too, and pair with CR as LF does.
template <bool kEbcdic>
std::int32_t CountLineEndsOf(const unsigned char* data, std::int32_t size, LineEndState* state,
                             std::int64_t want) {
    const LineEndRule rule = kEbcdic ? textrules::kEbcdicLineEnds : textrules::kPlainLineEnds;
    LineEndState& s = *state;
    if (s.ends >= want) return 0;
    std::int32_t i = 0;
    // s.open stands for the byte at i - 1.
#ifdef KALDO_SSE2
    const __m128i cr = _mm_set1_epi8(static_cast<char>(CR));
    const __m128i lf = _mm_set1_epi8(static_cast<char>(LF));
    const __m128i nl = _mm_set1_epi8(static_cast<char>(textrules::EBCDIC_NL));
    const __m128i lf25 = _mm_set1_epi8(static_cast<char>(textrules::EBCDIC_LF));
    for (; i + 64 <= size; i += 64) {
        // crs: the CRs; lfs: the line ends that pair with a CR (LF, and in
        // EBCDIC its NL and LF).
        std::uint64_t crs = 0, lfs = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16 * k));
            __m128i others = _mm_cmpeq_epi8(v, lf);
            if (kEbcdic)
                others = _mm_or_si128(others, _mm_or_si128(_mm_cmpeq_epi8(v, nl),
                                                           _mm_cmpeq_epi8(v, lf25)));
            crs |= static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr))) << (16 * k);
            lfs |= static_cast<std::uint64_t>(_mm_movemask_epi8(others)) << (16 * k);
        }
        std::uint64_t mask = crs | lfs;
        if (mask == 0) {
            s.open = 0;
            continue;
        }
        // Bytes that follow a line end of the other kind, the byte before
        // the block included. Where no two of them stand side by side each
        // one joins the end before it, so a whole block is counted at once.
        std::uint64_t joins = ((crs << 1) & lfs) | ((lfs << 1) & crs);
        if (s.open != 0 && (s.open == CR ? (lfs & 1) : (crs & 1))) joins |= 1;
        const std::int64_t count = BitCount(mask) - BitCount(joins);
        constexpr std::uint64_t kLast = std::uint64_t{1} << 63;
        if ((joins & (joins << 1)) == 0 && s.ends + count < want) {
            s.ends += count;
            s.open = (mask & kLast) && !(joins & kLast) ? data[i + 63] : 0;
            continue;
        }
        std::int32_t previous = i - 1;  // where the open byte stands
        while (mask != 0) {
            const std::int32_t at = i + LowestBit64(mask);
            mask &= mask - 1;
            if (at != previous + 1) s.open = 0;
            if (TakeEnd<kEbcdic>(data[at], s.open != 0, &s, want)) return at + 1;
            previous = at;
        }
        if (previous != i + 63) s.open = 0;
    }
#endif
    for (; i < size; ++i) {
        const unsigned char b = data[i];
        if (!(kEbcdic ? IsLineEnd(b, rule) : IsLineEnd(b))) {
            s.open = 0;
            continue;
        }
        if (TakeEnd<kEbcdic>(b, s.open != 0, &s, want)) return i + 1;
    }
    return -1;
}

}  // namespace

std::int32_t CountLineEnds(const unsigned char* data, std::int32_t size, LineEndState* state,
                           std::int64_t want, LineEndRule rule) {
    return textrules::HasEbcdicLineEnds(rule) ? CountLineEndsOf<true>(data, size, state, want)
                                              : CountLineEndsOf<false>(data, size, state, want);
}

FileOffset FindLineStart(const ViewedFile* file, std::int64_t line, std::int64_t* lines,
                         std::uint32_t flags, std::int32_t chunkSize, ScanProgress progress,
                         void* context) {
    const LineEndRule rule = textrules::LineEndRuleOf(flags);
    *lines = 0;
    const FileOffset length = file->length;
    if (line == 1 && length >= 0) return 0;
    if (chunkSize < 1) chunkSize = 1;
    const std::int64_t want = line < 1 ? 1 : line - 1;
    // Reads land on a cache-line boundary, where the copy out of the page
    // cache runs fastest (as the search's do).
    std::unique_ptr<unsigned char[]> owner(new (std::nothrow) unsigned char[chunkSize + 64]);
    if (!owner) return SR_NO_MEMORY;
    unsigned char* const buffer =
        owner.get() + (64 - reinterpret_cast<std::uintptr_t>(owner.get()) % 64) % 64;
    ReadOnlyFile f;
    if (!f.Open(file->path)) return SR_OPEN_FAILED;
    if (!f.Seek(0)) return SR_SEEK_FAILED;

    LineEndState s{0, 0};
    FileOffset done = 0;
    FileOffset start = -1;  // where the line starts, once its end is found
    unsigned char last = 0;
    while (done < length) {
        const FileOffset left = length - done;
        const std::int32_t want32 = left < chunkSize ? static_cast<std::int32_t>(left) : chunkSize;
        const std::int32_t got = f.Read(buffer, want32);
        if (got <= 0) break;  // the file ended early: what was read counts
        if (start >= 0) {
            // The line end was the chunk's last byte: a different one joins it.
            const unsigned char b = buffer[0];
            if (textrules::PairsWith(s.open, b, rule)) ++start;
            break;
        }
        const std::int32_t at = CountLineEnds(buffer, got, &s, want, rule);
        if (at >= 0) {
            start = done + at;
            if (at < got) {
                const unsigned char b = buffer[at];
                if (textrules::PairsWith(s.open, b, rule)) ++start;
                break;
            }
        }
        last = buffer[got - 1];
        done += got;
        if (progress != nullptr && !progress(context, done, length)) return SR_CANCELLED;
    }
    if (start >= 0 && start < length) return start;
    // Fewer lines: the count goes on to the end for the message.
    if (start < 0) {
        *lines = s.ends + (done > 0 && !IsLineEnd(last, rule) ? 1 : 0);
        return SR_NOT_FOUND;
    }
    *lines = s.ends;
    return SR_NOT_FOUND;
}
