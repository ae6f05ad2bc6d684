/*
 * Copies constant code page 437 tables, so neither conversion can fail or vary.
 */
#include <cstring>

#include "oem.h"

void ConvertOemUpper(unsigned char out[kOemUpperCount]) {
    std::memcpy(out, kOem437ToAnsi, kOemUpperCount);
}

void ConvertOemUpperToUnicode(std::uint16_t out[kOemUpperCount]) {
    std::memcpy(out, kOem437ToUnicode, sizeof kOem437ToUnicode);
}
