// The line text of the ASCII code laid out with DF_OEM_GLYPHS: the file's
// OEM bytes themselves, so that the OEM characters can be drawn (box
// drawing, shades, Greek) where the OEM-to-ANSI conversion has only
// look-alikes. A control byte is kOemControl, the tab (not expanded) 0x09
// and the form feed 0x0C, as the ASCII table makes them symbols. Portable.
#pragma once

#include <cstdint>

#include "engine.h"

// What a control byte other than the tab and the form feed becomes.
constexpr unsigned char kOemControl = 0x01;

// Do lines laid out with these flags hold OEM bytes?
inline bool LinesAreOem(std::uint32_t flags) {
    return (flags & (DF_CODE_ASCII | DF_OEM_GLYPHS | DF_CODE_EBCDIC | DF_CODE_UNICODE)) ==
           (DF_CODE_ASCII | DF_OEM_GLYPHS);
}

// The character drawn for each byte of such text, in UTF-16: the OEM
// character, or the symbol the ASCII table gives a control byte (a middle
// dot, the currency sign for a tab, the small eth for a form feed). CR and
// LF, which no line holds, stay themselves, so that a copy's line ends can
// pass through. Built once from the system's OEM code page.
const std::uint16_t* OemTextUnits();

// The same text in ANSI, byte for byte what the ASCII table without
// DF_OEM_GLYPHS gives (CR and LF kept).
void OemTextToAnsi(const unsigned char* text, std::int32_t length, unsigned char* out);

// The same text in UTF-8: at most 3 bytes a character; returns the bytes
// written.
std::int32_t OemTextToUtf8(const unsigned char* text, std::int32_t length, unsigned char* out);
