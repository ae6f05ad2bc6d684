/*
 * Maps file offsets to 16-bit scroll positions by repeated halving, and thumb positions back by a
 * matching shift.
 */
#include "viewer/window/rules/scroll_map.h"

ScrollValues ScaleScroll(FileOffset position, FileOffset maximum) {
    while (maximum > 65535) {
        maximum /= 2;
        position /= 2;
    }
    return ScrollValues{static_cast<int>(position), static_cast<int>(maximum)};
}

FileOffset ThumbToOffset(int thumb, int maximum, FileOffset length) {
    if (maximum <= 0) return 0;
    int k = 0;
    FileOffset l = length;
    while (l > 65535) {
        l /= 2;
        ++k;
    }
    // thumb and l are below 2^16: the product fits easily.
    FileOffset target = static_cast<FileOffset>(thumb) * l / maximum;
    // A length of 200,000 halves twice to 50,000, so thumb 25,000 of 50,000 gives 25,000 << 2 =
    // 100,000.
    return target << k;
}
