// Characters of the Unicode codes: decoding file bytes, the columns a
// character takes, and the UTF-8 text of a Text line. Portable.
#pragma once

#include <cstdint>

#include "engine.h"

constexpr std::uint32_t kReplacementChar = 0xFFFD;

// Informative bit of the Text formatter going backward, in a Unicode code or
// without wrap: the line that ends at the anchor began before the block, so
// its layout from its start is unknown (without wrap it is laid out from the
// block's start).
constexpr StatusWord ST_LINE_BEGAN_BEFORE = 0x1000;

// One decoded character: its code point and the bytes it took. `n` is 0
// when the bytes end inside a sequence that may still be valid.
struct DecodedChar {
    std::uint32_t cp;
    std::int32_t n;
};

// Strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF). An
// invalid sequence decodes as one U+FFFD for its maximal subpart: the bytes
// that begin a valid sequence before the one that cannot go on, or else the
// one byte (so E2 82 41 is U+FFFD of two bytes, then A). `left` >= 1.
// Inline: the Text format calls it for every character.
inline DecodedChar DecodeUtf8(const unsigned char* p, std::int32_t left) {
    const unsigned b = p[0];
    if (b < 0x80) return {b, 1};
    std::int32_t need;
    std::uint32_t cp;
    unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        need = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 3;
        cp = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;  // overlong
        if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 4;
        cp = b & 0x07;
        if (b == 0xF0) lo = 0x90;  // overlong
        if (b == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        return {kReplacementChar, 1};
    }
    for (std::int32_t k = 1; k < need; ++k) {
        if (k >= left) return {kReplacementChar, 0};
        const unsigned c = p[k];
        if (k == 1 ? (c < lo || c > hi) : (c & 0xC0) != 0x80)
            return {kReplacementChar, k};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, need};
}

// As DecodeUtf8, but bytes that end inside a sequence which may still be
// valid are one maximal subpart: U+FFFD of them all.
inline DecodedChar DecodeUtf8Whole(const unsigned char* p, std::int32_t left) {
    const DecodedChar c = DecodeUtf8(p, left);
    return c.n != 0 ? c : DecodedChar{kReplacementChar, left};
}

// One UTF-16 character from an even position; an unpaired surrogate is
// U+FFFD of one unit. `left` >= 1.
DecodedChar DecodeUtf16(const unsigned char* p, std::int32_t left, bool bigEndian);

// Columns a shown character takes: 0 for combining marks and format
// characters, 2 for East Asian wide and fullwidth ones, else 1 (Unicode data
// of the generated width table). The Basic Multilingual Plane's are looked
// up in a table of a byte per character, built at start-up.
struct PlaneColumns {
    unsigned char columns[0x10000];
    PlaneColumns();
};
extern const PlaneColumns g_planeColumns;
int SupplementaryColumns(std::uint32_t cp);
inline int CharColumns(std::uint32_t cp) {
    if (cp < 0x300) return 1;
    return cp < 0x10000 ? g_planeColumns.columns[cp] : SupplementaryColumns(cp);
}

// The character drawn for a decoded one: control characters show the
// symbols of the ANSI table (U+00B7, tab U+00A4, form feed U+00F0 unless
// kept), C1 controls the middle dot.
inline std::uint32_t ShownChar(std::uint32_t cp, bool keepFormFeed) {
    if (cp >= 0x20 && (cp < 0x80 || cp > 0x9F)) return cp;
    if (cp == 0x09) return 0xA4;
    if (cp == 0x0C) return keepFormFeed ? 0x0C : 0xF0;
    return 0xB7;
}

// Writes cp as UTF-8 to out (room for 4), returns the bytes written.
std::int32_t EncodeUtf8(std::uint32_t cp, unsigned char* out);
inline std::int32_t Utf8Length(std::uint32_t cp) {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// Does the Text layout of these flags fill its lines with UTF-8 text?
inline bool LinesAreUtf8(Formatter formatter, std::uint32_t flags) {
    return formatter == FormatText && UnicodeCodeOf(flags) != 0;
}

// Encodes UTF-8 text (the display text of a Text line) in the file's code,
// for searching: at most `room` bytes; returns the bytes written or -1 when
// they do not fit. ANSI-family codes copy the bytes as they are.
std::int32_t EncodeForCode(const unsigned char* utf8, std::int32_t length, int code,
                           unsigned char* out, std::int32_t room);

// The code a byte-order mark at the start of a file names, or 0: EF BB BF
// UTF-8, FF FE UTF-16 LE, FE FF UTF-16 BE.
int CodeOfByteOrderMark(const unsigned char* data, std::int32_t size);

// Whether bytes read from a file's start are UTF-8 written without a mark:
// valid throughout, a sequence cut short by their end included (the file
// goes on past them, or is still being written), and holding at least one
// character of several bytes. Pure ASCII is not: every code reads it alike.
bool LooksLikeUtf8(const unsigned char* data, std::int32_t size);

// The code that the first bytes of a file name: their byte-order mark's,
// else UTF-8 when they look like it, else 0.
int CodeOfFileStart(const unsigned char* data, std::int32_t size);

// The index of the character start at or before `index` in a block whose
// first byte lies at file offset blockStart.
std::int32_t CharStartAt(const unsigned char* data, std::int32_t size, std::int32_t index, int code,
                         FileOffset blockStart);

// The end of the character that holds the byte before `index`: `index`
// itself when a character starts there, or when the block ends inside it.
std::int32_t CharEndAt(const unsigned char* data, std::int32_t size, std::int32_t index, int code,
                       FileOffset blockStart);

// The columns a line of UTF-8 display text takes.
std::int32_t TextColumns(const unsigned char* utf8, std::int32_t length);

// One line of UTF-8 text as UTF-16 units for the wide text functions of the
// platform, from column `skip` on, with the columns each unit advances (0
// for the second unit of a pair and for combining marks; a wide character
// cut by `skip` becomes a space). Writes at most `room` units; returns the
// count.
std::int32_t WideRow(const unsigned char* utf8, std::int32_t length, std::int32_t skip,
                     std::uint16_t* units, std::int32_t* columns, std::int32_t room);

// UTF-8 text as UTF-16 (U+FFFD for what does not decode): at most `room`
// units; returns the count.
std::int32_t Utf8ToUtf16(const unsigned char* utf8, std::int32_t length, std::uint16_t* units,
                         std::int32_t room);
