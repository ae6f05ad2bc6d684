/*
 * Asks Windows to convert the bytes 0x20 to 0xFF, so the results follow the system's OEM code
 * page.
 */
#include <windows.h>

#include "oem.h"

void ConvertOemUpper(unsigned char out[kOemUpperCount]) {
    char in[kOemUpperCount];
    for (int i = 0; i < kOemUpperCount; ++i) in[i] = static_cast<char>(0x20 + i);
    // Takes a count, so `in` needs no terminating null.
    OemToCharBuffA(in, reinterpret_cast<char*>(out), kOemUpperCount);
}

void ConvertOemUpperToUnicode(std::uint16_t out[kOemUpperCount]) {
    static_assert(sizeof(WCHAR) == sizeof(std::uint16_t), "UTF-16 units");
    char in[kOemUpperCount];
    for (int i = 0; i < kOemUpperCount; ++i) in[i] = static_cast<char>(0x20 + i);
    // The glyph of 0x7F rather than the control character: what DOS showed.
    if (MultiByteToWideChar(CP_OEMCP, MB_USEGLYPHCHARS, in, kOemUpperCount,
                            reinterpret_cast<WCHAR*>(out), kOemUpperCount) != kOemUpperCount) {
        // On failure the call returns 0; the code page 437 table then fills all 224 units.
        for (int i = 0; i < kOemUpperCount; ++i) out[i] = kOem437ToUnicode[i];
    }
}
