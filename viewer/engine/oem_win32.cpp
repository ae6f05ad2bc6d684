/*
 * Has the system convert 224 consecutive bytes at once.
 */
#include <windows.h>

#include "oem.h"

void ConvertOemUpper(unsigned char out[kOemUpperCount]) {
    char in[kOemUpperCount];
    for (int i = 0; i < kOemUpperCount; ++i) in[i] = static_cast<char>(0x20 + i);
    // The length is passed, so `in` needs no NUL.
    OemToCharBuffA(in, reinterpret_cast<char*>(out), kOemUpperCount);
}
