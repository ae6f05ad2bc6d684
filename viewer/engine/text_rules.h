// The rules of the Text layout, each written once: what ends a line in a
// character code and how two line ends pair, the file's final Ctrl+Z, the tab stop, the skip
// to the end of a line cut at the width, the layout's clamps, and the
// 64-byte scan for control bytes. Every layout (bytes, UTF-8, UTF-16, the
// scans that find line ends in the file, the line count) asks these.
#pragma once

#include <cstdint>

#include "byte_runs.h"
#include "engine.h"

namespace textrules {

constexpr unsigned CR = 0x0D;
constexpr unsigned LF = 0x0A;
constexpr unsigned TAB = 0x09;
constexpr unsigned CTRL_Z = 0x1A;
constexpr std::int32_t kTabLengthMost = 255;

// EBCDIC's new line and line feed; its CR is 0x0D, as in ASCII.
constexpr unsigned EBCDIC_NL = 0x15;
constexpr unsigned EBCDIC_LF = 0x25;

// Which units end a line: bit u of `ends` (units from 64 up never do). CR
// and LF in every code; in EBCDIC, unless its lines are records, its NL and
// LF as well.
struct LineEndRule {
    std::uint64_t ends;
};
constexpr LineEndRule kPlainLineEnds{(std::uint64_t{1} << CR) | (std::uint64_t{1} << LF)};
constexpr LineEndRule kEbcdicLineEnds{kPlainLineEnds.ends | (std::uint64_t{1} << EBCDIC_NL) |
                                      (std::uint64_t{1} << EBCDIC_LF)};

// The rule of the Text layout of a display flags word.
inline LineEndRule LineEndRuleOf(std::uint32_t flags) {
    const bool ebcdic = (flags & DF_CODE_EBCDIC) && (flags & DF_EBCDIC_LINE_ENDS) &&
                        UnicodeCodeOf(flags) == 0;
    return ebcdic ? kEbcdicLineEnds : kPlainLineEnds;
}
inline bool HasEbcdicLineEnds(LineEndRule rule) { return rule.ends != kPlainLineEnds.ends; }

// The plain rule: CR or LF.
inline bool IsLineEnd(unsigned u) { return u == CR || u == LF; }
inline bool IsLineEnd(unsigned u, LineEndRule rule) {
    // No branch on u: text has bytes on both sides of 64 at random, and a
    // scan that tested u < 64 first would mispredict at every other one.
    // Bit 63 is never set, so every unit from 63 up reads it.
    const unsigned bit = u < 63 ? u : 63;
    return ((rule.ends >> bit) & 1) != 0;
}

// A CR and another line end right after it, or before it, are one line end:
// CR LF and LF CR end a line once, CR CR and LF LF twice. In EBCDIC its NL
// and LF each stand for a new line as LF does: CR NL, NL CR, CR 25 and 25
// CR end a line once, NL 25 twice.
inline bool PairsWith(unsigned first, unsigned next, LineEndRule rule) {
    return IsLineEnd(next, rule) && next != first && (first == CR || next == CR);
}
inline bool PairsWith(unsigned first, unsigned next) { return IsLineEnd(next) && next != first; }

// A Ctrl+Z is passed over only as the file's last unit; elsewhere it is a
// character like any other.
inline bool IsFinalCtrlZ(unsigned value, FileOffset at, std::int32_t unit, FileOffset fileEnd) {
    return value == CTRL_Z && at + unit == fileEnd;
}

// The column a tab at `column` moves to; the width caps it.
inline std::int32_t TabStop(std::int32_t column, std::int32_t tabLength, std::int32_t width) {
    const std::int32_t stop = (tabLength & (tabLength - 1)) == 0
                                  ? (column | (tabLength - 1)) + 1
                                  : column + (tabLength - column % tabLength);
    return stop < width ? stop : width;
}

// The width a layout works to: at least one column, at most what a line's
// text may hold.
inline std::int32_t LayoutWidth(std::int32_t width) {
    return width < 1 ? 1 : (width > kLineTextMax ? kLineTextMax : width);
}

inline std::int32_t LayoutTabLength(std::int32_t tabLength) {
    return tabLength < 1 ? 1 : (tabLength > kTabLengthMost ? kTabLengthMost : tabLength);
}

// Where a line cut at the width goes on: its first line end byte at or
// after `pos`, or `size`. The rest of the line is not shown.
inline std::int32_t FirstLineEnd(const unsigned char* data, std::int32_t pos, std::int32_t size) {
#if KALDO_RUNS_SSE2
    for (; pos + 16 <= size; pos += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        const std::uint32_t mask = static_cast<std::uint32_t>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(CR)), _mm_cmpeq_epi8(v, _mm_set1_epi8(LF)))));
        if (mask != 0) return pos + LowestBit(mask);
    }
#endif
    while (pos < size && !IsLineEnd(data[pos])) ++pos;
    return pos;
}

// The same under `rule`: the plain scan, or one that also stops at
// EBCDIC's NL and LF.
inline std::int32_t FirstLineEnd(const unsigned char* data, std::int32_t pos, std::int32_t size,
                                 LineEndRule rule) {
    if (!HasEbcdicLineEnds(rule)) return FirstLineEnd(data, pos, size);
#if KALDO_RUNS_SSE2
    for (; pos + 16 <= size; pos += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        const __m128i ends = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(CR)), _mm_cmpeq_epi8(v, _mm_set1_epi8(LF))),
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(EBCDIC_NL)),
                         _mm_cmpeq_epi8(v, _mm_set1_epi8(EBCDIC_LF))));
        const std::uint32_t mask = static_cast<std::uint32_t>(_mm_movemask_epi8(ends));
        if (mask != 0) return pos + LowestBit(mask);
    }
#endif
    while (pos < size && !IsLineEnd(data[pos], rule)) ++pos;
    return pos;
}

// The index just past the last line end byte in data[from, to), or `from`
// when there is none: where a line that holds data[to - 1] begins, if it
// begins at or after `from`.
inline std::int32_t LastLineEndBefore(const unsigned char* data, std::int32_t from,
                                      std::int32_t to) {
#if KALDO_RUNS_SSE2
    for (; to - 16 >= from; to -= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + to - 16));
        const std::uint32_t mask = static_cast<std::uint32_t>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(CR)), _mm_cmpeq_epi8(v, _mm_set1_epi8(LF)))));
        if (mask != 0) return to - 16 + HighestBit(mask) + 1;
    }
#endif
    while (to > from && !IsLineEnd(data[to - 1])) --to;
    return to;
}

#if KALDO_RUNS_SSE2
// Bit i set: byte i of the 64 at p is a control byte, one the layout looks
// at (a line end, a tab) or a table may show as something else. Finding the
// next one is then a bit scan.
inline std::uint64_t ControlMask64(const unsigned char* p) {
    const auto bits = [p](int at) {
        return std::uint64_t{byteruns::ControlBits(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)))};
    };
    return bits(0) | bits(16) << 16 | bits(32) << 32 | bits(48) << 48;
}
#endif

}  // namespace textrules
