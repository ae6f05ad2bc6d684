// The OEM-to-ANSI conversion of the bytes 0x20..0xFF, the seam behind the
// ASCII table. Win32 asks the system (OemToCharBuffA); the native build uses
// the built-in table for OEM code page 437, proven identical under Wine.
#pragma once

constexpr int kOemUpperCount = 224;  // bytes 0x20..0xFF

// out[i] is the ANSI character for OEM byte 0x20 + i.
void ConvertOemUpper(unsigned char out[kOemUpperCount]);

// Code page 437 to Windows-1252, bytes 0x20..0xFF.
extern const unsigned char kOem437ToAnsi[kOemUpperCount];
