/*
 * Turns file bytes into code points and back, works out how many columns characters take, and
 * guesses a file's code from its first bytes. The functions that walk display text step with
 * DecodeUtf8Whole, which consumes at least one byte while any are left, so their loops end even on
 * invalid input. Code detection and the search for a character's start use DecodeUtf8 instead,
 * because they need its length of 0 to notice a sequence cut short. The width table is filled once
 * during start-up and is constant afterwards; column counts read it through CharColumns.
 */
#include "unicode.h"

#include <cstring>

namespace {

// Both ends belong to the range. It is declared ahead of the include because the width tables are
// arrays of it.
struct CodeRange {
    std::uint32_t lo, hi;
};

#include "char_widths.inc"

// Binary search over the half-open index span [a, b). The ranges must be sorted ascending and must
// not overlap, or a code point that is listed can be missed.
template <std::size_t N>
bool InRanges(const CodeRange (&ranges)[N], std::uint32_t cp) {
    std::size_t a = 0, b = N;
    while (a < b) {
        const std::size_t m = (a + b) / 2;
        if (cp < ranges[m].lo) b = m;
        else if (cp > ranges[m].hi) a = m + 1;
        else return true;
    }
    return false;
}

}  // namespace

DecodedChar DecodeUtf16(const unsigned char* p, std::int32_t left, bool bigEndian) {
    if (left < 2) return {kReplacementChar, 0};
    auto unit = [&](int k) -> std::uint32_t {
        return bigEndian ? (std::uint32_t{p[k]} << 8) | p[k + 1]
                         : (std::uint32_t{p[k + 1]} << 8) | p[k];
    };
    const std::uint32_t u = unit(0);
    if (u < 0xD800 || u > 0xDFFF) return {u, 2};
    if (u >= 0xDC00) return {kReplacementChar, 2};
    // A high surrogate with no room for its partner gives length 0, since the pair may still be
    // completed by later bytes.
    if (left < 4) return {kReplacementChar, 0};
    const std::uint32_t v = unit(2);
    // Just the unpaired unit is consumed, so the one after it is decoded afresh and not lost.
    if (v < 0xDC00 || v > 0xDFFF) return {kReplacementChar, 2};
    // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return {0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00), 4};
}

namespace {

// Zero width wins when both tables hold cp. Below 0x1100 the double width table is not searched,
// so an entry there would have no effect.
int ColumnsFromRanges(std::uint32_t cp) {
    if (InRanges(kZeroWidth, cp)) return 0;
    if (cp >= 0x1100 && InRanges(kDoubleWidth, cp)) return 2;
    return 1;
}

}  // namespace

// The columns of every character of the Basic Multilingual Plane, looked up
// once at start-up: a byte each, 64 KiB.
const PlaneColumns g_planeColumns;

// Runs in dynamic initialization: an initializer in another source file that ran earlier would
// read widths of 0. The 0x300 cutoff matches the shortcut in CharColumns, and the two must change
// together.
PlaneColumns::PlaneColumns() {
    for (std::uint32_t cp = 0; cp < 0x10000; ++cp)
        columns[cp] = static_cast<unsigned char>(cp < 0x300 ? 1 : ColumnsFromRanges(cp));
}

int SupplementaryColumns(std::uint32_t cp) { return ColumnsFromRanges(cp); }

// Does not check cp: surrogates and values past U+10FFFF must be kept out by the caller. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
std::int32_t EncodeUtf8(std::uint32_t cp, unsigned char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

std::int32_t EncodeForCode(const unsigned char* utf8, std::int32_t length, int code,
                           unsigned char* out, std::int32_t room) {
    std::int32_t n = 0;
    if (code != kCodeUtf16Le && code != kCodeUtf16Be) {
        if (length > room) return -1;
        for (std::int32_t i = 0; i < length; ++i) out[i] = utf8[i];
        return length;
    }
    const bool big = code == kCodeUtf16Be;
    auto put = [&](std::uint32_t u) {
        out[n + (big ? 0 : 1)] = static_cast<unsigned char>(u >> 8);
        out[n + (big ? 1 : 0)] = static_cast<unsigned char>(u & 0xFF);
        n += 2;
    };
    for (std::int32_t i = 0; i < length;) {
        const DecodedChar c = DecodeUtf8Whole(utf8 + i, length - i);
        i += c.n;
        const std::int32_t need = c.cp >= 0x10000 ? 4 : 2;
        // Checked for the whole character, so half a pair is never written. On -1 the characters
        // before it are already in `out`.
        if (n + need > room) return -1;
        if (c.cp >= 0x10000) {
            put(0xD800 + ((c.cp - 0x10000) >> 10));
            put(0xDC00 + ((c.cp - 0x10000) & 0x3FF));
        } else {
            put(c.cp);
        }
    }
    return n;
}

int CodeOfByteOrderMark(const unsigned char* data, std::int32_t size) {
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) return kCodeUtf8;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) return kCodeUtf16Le;
    if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF) return kCodeUtf16Be;
    return 0;
}

bool LooksLikeUtf8(const unsigned char* data, std::int32_t size) {
    bool several = false;
    std::int32_t i = 0;
    while (i < size) {
        // ASCII eight bytes at a time: most text is mostly ASCII.
        if (i + 8 <= size) {
            std::uint64_t eight;
            std::memcpy(&eight, data + i, 8);
            // Tests the top bit of all eight bytes at once, which works in either byte order;
            // memcpy allows any alignment.
            if ((eight & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        const DecodedChar c = DecodeUtf8(data + i, size - i);
        // Leaves the verdict to the characters already seen: a lone E2 82 yields false, but after
        // one complete multibyte character the result is true.
        if (c.n == 0) break;  // cut short by the end of what was read
        // U+FFFD stands for an invalid sequence, unless it is written out.
        const bool replacement = c.n == 3 && data[i] == 0xEF && data[i + 1] == 0xBF &&
                                 data[i + 2] == 0xBD;
        // The length alone would not tell them apart: F0 9F 98 41 also decodes as U+FFFD of three
        // bytes.
        if (c.cp == kReplacementChar && !replacement) return false;
        several = true;
        i += c.n;
    }
    return several;
}

int CodeOfFileStart(const unsigned char* data, std::int32_t size) {
    const int mark = CodeOfByteOrderMark(data, size);
    if (mark != 0) return mark;
    return LooksLikeUtf8(data, size) ? kCodeUtf8 : 0;
}

std::int32_t CharStartAt(const unsigned char* data, std::int32_t size, std::int32_t index, int code,
                         FileOffset blockStart) {
    if (code == kCodeUtf8) {
        // A character has at most four bytes, so looking back three is enough. With E2 82 AC at 0
        // and index 2, q = 1 decodes one byte and does not reach past the index, while q = 0
        // decodes three and is returned.
        for (std::int32_t q = index - 1; q >= 0 && q >= index - 3; --q)
            if (DecodeUtf8(data + q, size - q).n > index - q) return q;
        return index;
    }
    // Code units lie at even file offsets, so in a block that starts at an odd one they begin at
    // index 1.
    const std::int32_t lo = static_cast<std::int32_t>(blockStart & 1);
    std::int32_t i = index;
    if (((i - lo) & 1) && i > lo) --i;
    // The index is now on a unit boundary, but may be between the halves of a surrogate pair; a
    // four-byte decode from the unit before shows that.
    if (i - 2 >= lo && i + 2 <= size) {
        const DecodedChar c = DecodeUtf16(data + i - 2, size - (i - 2), code == kCodeUtf16Be);
        if (c.n == 4) i -= 2;
    }
    return i;
}

std::int32_t TextColumns(const unsigned char* utf8, std::int32_t length) {
    std::int32_t columns = 0;
    for (std::int32_t i = 0; i < length;) {
        const DecodedChar c = DecodeUtf8Whole(utf8 + i, length - i);
        i += c.n;
        columns += CharColumns(c.cp);
    }
    return columns;
}

std::int32_t WideRow(const unsigned char* utf8, std::int32_t length, std::int32_t skip,
                     std::uint16_t* units, std::int32_t* columns, std::int32_t room) {
    std::int32_t n = 0, column = 0;
    bool baseShown = false;
    for (std::int32_t i = 0; i < length && n < room;) {
        const DecodedChar c = DecodeUtf8Whole(utf8 + i, length - i);
        i += c.n;
        const int w = CharColumns(c.cp);
        if (w == 0) {
            if (!baseShown && column < skip) continue;  // its base is scrolled away
        } else {
            const std::int32_t at = column;
            column += w;
            baseShown = at >= skip;
            if (column <= skip) continue;
            // With skip 3, a wide character over columns 2 and 3 ends at column 4, so its space
            // advances 4 - 3 = 1.
            if (at < skip) {  // the right half of a wide character
                units[n] = ' ';
                columns[n++] = column - skip;
                continue;
            }
        }
        if (c.cp >= 0x10000) {
            // Stops rather than emit half a pair, so the count can be one less than `room`.
            if (n + 2 > room) break;
            units[n] = static_cast<std::uint16_t>(0xD800 + ((c.cp - 0x10000) >> 10));
            // The first unit carries the full width and the second 0, so the sum of the advances
            // stays right.
            columns[n++] = w;
            units[n] = static_cast<std::uint16_t>(0xDC00 + ((c.cp - 0x10000) & 0x3FF));
            columns[n++] = 0;
        } else {
            units[n] = static_cast<std::uint16_t>(c.cp);
            columns[n++] = w;
        }
    }
    return n;
}

// Adds no terminating zero, and the count does not tell whether text was left over: U+1F600 with
// room 1 returns 0.
std::int32_t Utf8ToUtf16(const unsigned char* utf8, std::int32_t length, std::uint16_t* units,
                         std::int32_t room) {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < length;) {
        const DecodedChar c = DecodeUtf8Whole(utf8 + i, length - i);
        i += c.n;
        if (c.cp >= 0x10000) {
            if (n + 2 > room) break;
            units[n++] = static_cast<std::uint16_t>(0xD800 + ((c.cp - 0x10000) >> 10));
            units[n++] = static_cast<std::uint16_t>(0xDC00 + ((c.cp - 0x10000) & 0x3FF));
        } else {
            if (n + 1 > room) break;
            units[n++] = static_cast<std::uint16_t>(c.cp);
        }
    }
    return n;
}
