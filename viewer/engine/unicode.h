// Characters of the Unicode codes: decoding file bytes, the columns a
// character takes, and the UTF-8 text of a Text line. Portable.
#pragma once

#include <cstdint>

#include "engine.h"

constexpr std::uint32_t kReplacementChar = 0xFFFD;

// Informative bit of the Text formatter going backward in a Unicode code:
// the line that ends at the anchor began before the block, so its layout
// from its start is unknown.
constexpr StatusWord ST_LINE_BEGAN_BEFORE = 0x1000;

// One decoded character: its code point and the bytes it took. `n` is 0
// when the bytes end inside a sequence that may still be valid.
struct DecodedChar {
    std::uint32_t cp;
    std::int32_t n;
};

// Strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF); an
// invalid byte decodes as U+FFFD of one byte. `left` >= 1.
DecodedChar DecodeUtf8(const unsigned char* p, std::int32_t left);

// One UTF-16 character from an even position; an unpaired surrogate is
// U+FFFD of one unit. `left` >= 1.
DecodedChar DecodeUtf16(const unsigned char* p, std::int32_t left, bool bigEndian);

// Columns a shown character takes: 0 for combining marks and format
// characters, 2 for East Asian wide and fullwidth ones, else 1 (Unicode data
// of the generated width table).
int CharColumns(std::uint32_t cp);

// The character drawn for a decoded one: control characters show the
// symbols of the ANSI table (U+00B7, tab U+00A4, form feed U+00F0 unless
// kept), C1 controls the middle dot.
std::uint32_t ShownChar(std::uint32_t cp, bool keepFormFeed);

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

// The index of the character start at or before `index` in a block whose
// first byte lies at file offset blockStart.
std::int32_t CharStartAt(const unsigned char* data, std::int32_t size, std::int32_t index, int code,
                         FileOffset blockStart);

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
