#include "straight_text.h"

#include <algorithm>
#include <cstring>

#include "utf8.h"
#include "viewer/engine/unicode.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KALDO_STRAIGHT_SSE2 1
#endif

namespace {

constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kTab = 0x09;

inline bool IsLineEnd(unsigned char b) { return b == kCr || b == kLf; }

}  // namespace

bool StraightLayoutOf(const Layout* layout, StraightLayout* straight) {
#if KALDO_STRAIGHT_SSE2
    if (layout->formatter != FormatText || UnicodeCodeOf(layout->flags) != 0) return false;
    const unsigned char* table = GetTranslationTable(layout->flags);
    for (int b = 0x20; b < 256; ++b)
        if (table[b] != b) return false;
    straight->table = table;
    straight->width = layout->width < 1 ? 1 : layout->width;
    const std::int32_t tab = layout->tabLength;
    straight->tabLength = tab < 1 ? 1 : (tab > 255 ? 255 : tab);
    straight->wrap = (layout->flags & DF_WRAP) != 0;
    straight->expandTabs = (layout->flags & DF_EXPAND_TABS) != 0;
    return straight->width <= kStraightWidth;
#else
    (void)layout;
    (void)straight;
    return false;
#endif
}

#if KALDO_STRAIGHT_SSE2
namespace {

inline __m128i Load16(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Bits of the bytes below 0x20 in sixteen.
inline std::uint32_t Controls16(__m128i v) {
    const __m128i flipped = _mm_xor_si128(v, _mm_set1_epi8(static_cast<char>(0x80)));
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmplt_epi8(flipped, _mm_set1_epi8(static_cast<char>(0xA0)))));
}

// Takes the line end at p: a pair when the next byte is the other one; and a
// Ctrl+Z that ends the file after it.
inline std::int32_t TakeLineEnd(const unsigned char* data, std::int32_t size, std::int32_t ctrlZ,
                                std::int32_t p) {
    const unsigned char b = data[p];
    p += (p + 1 < size && IsLineEnd(data[p + 1]) && data[p + 1] != b) ? 2 : 1;
    if (p == ctrlZ) ++p;
    return p;
}

}  // namespace

std::int32_t LayOutStraight(const StraightLayout& t, const unsigned char* data, std::int32_t size,
                            std::int32_t ctrlZ, std::int32_t* pos, std::int32_t stop,
                            FileOffset base, StraightOut* to, unsigned char* scratch) {
    const std::int32_t width = t.width;
    const std::int32_t tab = t.tabLength;
    const bool tabPow2 = (tab & (tab - 1)) == 0;
    const size_t lineRoom = StraightLineRoom(width);
    const __m128i spaces = _mm_set1_epi8(' ');
    std::int32_t p = *pos;
    std::int32_t count = 0;
    char* const out = to->out;
    char* o = out + to->used;
    while (count < to->lineRoom && p < stop && to->capacity - static_cast<size_t>(o - out) >= lineRoom) {
        const std::int32_t lineStart = p;
        char* const lineOut = o;
        std::int32_t n = 0;
        std::uint64_t high = 0;  // a byte from 0x80 up was shown
        bool ended = false;
        // The control bytes, and the high ones, of the sixty-four bytes from
        // `look`, found by bit scans; looked at afresh for every line, since
        // most lines are shorter than that.
        std::int32_t look = p - 64;
        std::uint64_t controls = 0, highs = 0;
        while (n < width) {
            std::int32_t off = p - look;
            if (off >= 64) {
                if (p + 128 > size) break;
                const __m128i v0 = Load16(data + p), v1 = Load16(data + p + 16),
                              v2 = Load16(data + p + 32), v3 = Load16(data + p + 48);
                controls = std::uint64_t{Controls16(v0)} | std::uint64_t{Controls16(v1)} << 16 |
                           std::uint64_t{Controls16(v2)} << 32 | std::uint64_t{Controls16(v3)} << 48;
                highs = std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(v0))} |
                        std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(v1))} << 16 |
                        std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(v2))} << 32 |
                        std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(v3))} << 48;
                look = p;
                off = 0;
            }
            const std::uint64_t ahead = controls >> off;
            const std::int32_t control = ahead != 0 ? __builtin_ctzll(ahead) : 64 - off;
            const std::int32_t k = std::min(control, width - n);
            // The bytes up to the control byte show as they are: copied
            // sixty-four at a time, the lanes past them overwritten later.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), Load16(data + p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16), Load16(data + p + 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 32), Load16(data + p + 32));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 48), Load16(data + p + 48));
            const std::uint64_t taken = k >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << k) - 1;
            high |= (highs >> off) & taken;
            p += k;
            o += k;
            n += k;
            if (n >= width || off + control == 64) continue;
            const unsigned char b = data[p];
            if (IsLineEnd(b)) {
                p = TakeLineEnd(data, size, ctrlZ, p);
                ended = true;
                break;
            }
            if (b == kTab && t.expandTabs) {
                std::int32_t tabStop = tabPow2 ? (n | (tab - 1)) + 1 : n + (tab - n % tab);
                if (tabStop > width) tabStop = width;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o), spaces);
                for (std::int32_t i = 16; i < tabStop - n; i += 16)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), spaces);
                o += tabStop - n;
                n = tabStop;
            } else {
                // Any other control byte is one character, as the table shows it.
                const unsigned char shown = t.table[b];
                *o++ = static_cast<char>(shown);
                high |= shown & 0x80;
                ++n;
            }
            ++p;
        }
        if (!ended && n >= width) {
            if (t.wrap) {
                // A wrapped line full to the width takes the tabs and the
                // line end that follow it, which take no room.
                while (p < size && data[p] == kTab && t.expandTabs) ++p;
                if (p < size && IsLineEnd(data[p])) p = TakeLineEnd(data, size, ctrlZ, p);
                ended = true;
            } else {
                // Cut at the width: the rest of the line is passed over.
                while (p < size && !IsLineEnd(data[p])) ++p;
                if (p < size) {
                    p = TakeLineEnd(data, size, ctrlZ, p);
                    ended = true;
                }
            }
        }
        // A line not finished here, or one whose end reaches the block's
        // end (where more bytes might have made it another), is left to the
        // engine's layout.
        if (!ended || p >= size) {
            p = lineStart;
            o = lineOut;
            break;
        }
        if (high != 0) {
            std::memcpy(scratch, lineOut, static_cast<size_t>(n));
            o = AnsiToUtf8(lineOut, scratch, static_cast<size_t>(n));
        }
        *o++ = '\n';
        to->lines[count++] = SegmentLine{base + lineStart, static_cast<size_t>(lineOut - out), n};
    }
    to->used = static_cast<size_t>(o - out);
    *pos = p;
    return count;
}
#else
std::int32_t LayOutStraight(const StraightLayout&, const unsigned char*, std::int32_t, std::int32_t,
                            std::int32_t*, std::int32_t, FileOffset, StraightOut*, unsigned char*) {
    return 0;
}
#endif
