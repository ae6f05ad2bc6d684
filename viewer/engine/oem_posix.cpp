/*
 * Copies a fixed table, so the result ignores the system locale.
 */
#include <cstring>

#include "oem.h"

void ConvertOemUpper(unsigned char out[kOemUpperCount]) {
    std::memcpy(out, kOem437ToAnsi, kOemUpperCount);
}
