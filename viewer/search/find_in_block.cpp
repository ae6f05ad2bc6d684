/*
 * Searches one memory block with a needle built for this call alone; an unusable pattern length
 * reads as no match.
 */
#include "needle.h"

std::int32_t FindInBlock(std::int32_t bytes, const unsigned char* buffer,
                         std::int32_t patternLength, const unsigned char* pattern,
                         std::uint16_t flags) {
    Needle needle;
    if (!MakeNeedle(&needle, patternLength, pattern, flags)) return -1;
    return NextMatch(&needle, buffer, bytes, 0);
}
