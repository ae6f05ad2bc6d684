// The OEM-to-ANSI conversion of the bytes 0x20..0xFF, the seam behind the
// ASCII table, and their OEM characters in Unicode. Win32 asks the system
// (OemToCharBuffA, MultiByteToWideChar); the native build uses the built-in
// tables for OEM code page 437, proven identical under Wine.
#pragma once

#include <cstdint>

constexpr int kOemUpperCount = 224;  // bytes 0x20..0xFF

// out[i] is the ANSI character for OEM byte 0x20 + i.
void ConvertOemUpper(unsigned char out[kOemUpperCount]);

// Code page 437 to Windows-1252, bytes 0x20..0xFF.
extern const unsigned char kOem437ToAnsi[kOemUpperCount];

// out[i] is the OEM character of byte 0x20 + i in UTF-16, as the system's
// OEM code page draws it (0x7F its glyph, the house).
void ConvertOemUpperToUnicode(std::uint16_t out[kOemUpperCount]);

// Code page 437 to Unicode, bytes 0x20..0xFF.
extern const std::uint16_t kOem437ToUnicode[kOemUpperCount];
