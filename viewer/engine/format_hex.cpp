// The Hex Dump format: an offset label, the bytes as hexadecimal digits in
// groups of four, then the same bytes as characters. Lines are counted from
// where formatting starts, not from multiples of the line size. The label
// takes as many digits as the file's length needs (at least six), and the
// width chooses the groups with the label counted in.
#include <cstring>

#include "byte_runs.h"
#include "engine.h"
#include "hex_geometry.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KALDO_HEX_SSE2 1
#endif

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Two digits per byte value, high nibble first.
struct HexPairs {
    char pair[256][2];
    constexpr HexPairs() : pair() {
        for (int b = 0; b < 256; ++b) {
            pair[b][0] = kDigits[b >> 4];
            pair[b][1] = kDigits[b & 15];
        }
    }
};
constexpr HexPairs kHex;

// The last `digits` hexadecimal digits of the offset as a 64-bit two's
// complement value, then two spaces: a line that starts before the file
// reads FFFFF4 and the like.
void WriteLabel(unsigned char* line, FileOffset offset, std::int32_t digits) {
    std::uint64_t v = static_cast<std::uint64_t>(offset);
    unsigned char* p = line + digits;
    p[0] = ' ';
    p[1] = ' ';
    std::int32_t left = digits;
    for (; left >= 2; left -= 2) {
        p -= 2;
        std::memcpy(p, kHex.pair[v & 0xFF], 2);
        v >>= 8;
    }
    if (left == 1) line[0] = static_cast<unsigned char>(kDigits[v & 15]);
}

#if KALDO_HEX_SSE2
// Each nibble n of 16 bytes as its digit: '0' + n, and 7 more past '9'.
inline __m128i Digits(__m128i nibbles) {
    const __m128i letters =
        _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8(7));
    return _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), letters);
}

// Four groups at once: 16 bytes as 32 digits, eight to a group, each group
// followed by its space.
inline void WriteFourGroups(unsigned char* hex, const unsigned char* bytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i mask = _mm_set1_epi8(0x0F);
    const __m128i high = Digits(_mm_and_si128(_mm_srli_epi16(v, 4), mask));
    const __m128i low = Digits(_mm_and_si128(v, mask));
    const __m128i first = _mm_unpacklo_epi8(high, low);
    const __m128i second = _mm_unpackhi_epi8(high, low);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(hex), first);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(hex + 9), _mm_srli_si128(first, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(hex + 18), second);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(hex + 27), _mm_srli_si128(second, 8));
    hex[8] = ' ';
    hex[17] = ' ';
    hex[26] = ' ';
    hex[35] = ' ';
}
#endif

// One group: four bytes as eight digits and a space, and as characters.
inline void WriteGroup(unsigned char* hex, unsigned char* chars, const unsigned char* bytes,
                       const unsigned char* table) {
    const unsigned char b0 = bytes[0], b1 = bytes[1], b2 = bytes[2], b3 = bytes[3];
    char digits[9];
    std::memcpy(digits, kHex.pair[b0], 2);
    std::memcpy(digits + 2, kHex.pair[b1], 2);
    std::memcpy(digits + 4, kHex.pair[b2], 2);
    std::memcpy(digits + 6, kHex.pair[b3], 2);
    digits[8] = ' ';
    const unsigned char shown[4] = {table[b0], table[b1], table[b2], table[b3]};
    std::memcpy(hex, digits, 9);
    std::memcpy(chars, shown, 4);
}

// A line with all its byte places present: every column is written, no fill.
// Groups are put together in locals (or registers) and stored at once.
void WriteFullLine(const HexGeometry& l, unsigned char* line, const unsigned char* bytes,
                   const unsigned char* table, const byteruns::TableShape& shape) {
    unsigned char* hex = line + l.hex;
    unsigned char* chars = line + l.chars;
    std::int32_t group = 0;
#if KALDO_HEX_SSE2
    for (; group + 4 <= l.groups; group += 4) {
        WriteFourGroups(hex, bytes);
        byteruns::Translate16(chars, bytes,
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), shape);
        hex += 36;
        chars += 16;
        bytes += 16;
    }
#else
    (void)shape;
#endif
    for (; group < l.groups; ++group) {
        WriteGroup(hex, chars, bytes, table);
        hex += 9;
        chars += 4;
        bytes += 4;
    }
    *hex = ' ';
}

// Byte places [from, to) of a line whose other places stay blank. `bytes`
// holds the byte of place `from` first.
void WritePlaces(const HexGeometry& l, unsigned char* line, const unsigned char* bytes,
                 std::int32_t from, std::int32_t to, const unsigned char* table) {
    std::memset(line + l.hex, ' ', static_cast<size_t>(l.length - l.hex));
    for (std::int32_t i = from; i < to; ++i) {
        unsigned char b = *bytes++;
        std::memcpy(line + HexDigitColumn(l, i), kHex.pair[b], 2);
        line[HexCharColumn(l, i)] = table[b];
    }
}

void FormatForward(const HexGeometry& l, const FileBlock* block, LineCursor* lines,
                   TextBuffer* text, FileOffset offset, const unsigned char* table) {
    const byteruns::TableShape shape = byteruns::ShapeOf(table);
    const std::int32_t size = block->size;
    const std::int32_t capacity = text->capacity;
    std::int32_t pos = block->anchor;
    std::int32_t used = text->used;
    std::int32_t slot = lines->index;
    if (pos >= 0) {
        while (slot < lines->capacity - 1 && pos < size && capacity - used >= l.length) {
            LineEntry* entry = &lines->entries[slot];
            unsigned char* line = text->data + used;
            std::int32_t n = size - pos < l.bytes ? size - pos : l.bytes;
            WriteLabel(line, offset, l.digits);
            if (n == l.bytes)
                WriteFullLine(l, line, block->data + pos, table, shape);
            else
                WritePlaces(l, line, block->data + pos, 0, n, table);
            entry->offset = offset;
            entry->textOffset = used;
            entry->length = l.chars + n;
            entry->flags = 0;
            used += entry->length;
            pos += n;
            offset += n;
            ++slot;
        }
    }
    WriteTerminator(lines, slot, offset);
    text->used = used;
}

void FormatBackward(const HexGeometry& l, const FileBlock* block, LineCursor* lines,
                    TextBuffer* text, FileOffset offset, const unsigned char* table) {
    std::int64_t pos = block->anchor;
    if (pos < 1 || pos > block->size) return;  // nothing before it, or past a shrunk end
    const byteruns::TableShape shape = byteruns::ShapeOf(table);
    const std::int32_t capacity = text->capacity;
    std::int32_t used = text->used;
    std::int32_t index = lines->index;
    while (index > 0 && pos >= 1 && capacity - used >= l.length) {
        pos -= l.bytes;
        offset -= l.bytes;
        // Bytes of the file that lie before the block cannot be shown; only
        // places before the file's start may stay blank.
        if (pos < 0 && (offset >= 0 || pos < offset)) break;
        --index;
        LineEntry* entry = &lines->entries[index];
        unsigned char* line = text->data + used;
        WriteLabel(line, offset, l.digits);
        if (pos >= 0) {
            WriteFullLine(l, line, block->data + pos, table, shape);
        } else {
            std::int32_t from = static_cast<std::int32_t>(-pos);
            WritePlaces(l, line, block->data, from, l.bytes, table);
        }
        entry->offset = offset < 0 ? 0 : offset;
        entry->textOffset = used;
        entry->length = l.length;
        entry->flags = 0;
        used += l.length;
    }
    lines->index = index;
    text->used = used;
}

}  // namespace

bool HexGeometryFor(std::int32_t width, FileOffset fileLength, HexGeometry* geometry) {
    const std::int32_t d = HexLabelDigits(fileLength);
    std::int32_t g = 16;
    while (g > 0 && 13 * g + d + 3 > width) g /= 2;
    if (g == 0) return false;
    geometry->digits = d;
    geometry->groups = g;
    geometry->bytes = 4 * g;
    geometry->hex = d + 2;
    geometry->chars = 9 * g + d + 3;
    geometry->length = 13 * g + d + 3;
    return true;
}

std::int32_t HexLabelDigits(FileOffset fileLength) {
    std::int32_t digits = 6;
    const std::uint64_t last = fileLength > 1 ? static_cast<std::uint64_t>(fileLength - 1) : 0;
    while (digits < 16 && (last >> (4 * digits)) != 0) ++digits;
    return digits;
}

std::int32_t HexNarrowestWidth(FileOffset fileLength) { return 13 + HexLabelDigits(fileLength) + 3; }

StatusWord FormatHex(const FileBlock* block, LineCursor* lines, TextBuffer* text,
                     const FormatRequest* request) {
    HexGeometry layout;
    if (!HexGeometryFor(request->width, request->fileLength, &layout))
        return ST_ERROR | ST_TOO_NARROW;
    const unsigned char* table = GetTranslationTable(request->flags);
    if (request->direction == FMT_BACKWARD)
        FormatBackward(layout, block, lines, text, request->offset, table);
    else
        FormatForward(layout, block, lines, text, request->offset, table);
    return 0;
}
