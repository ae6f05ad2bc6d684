#include "clusters.h"

PlacedRow PlaceClusters(const std::uint16_t* units, const std::int32_t* advances, std::int32_t n,
                        std::int32_t cellWidth, const Ink* ink, std::int32_t* dx) {
    // dx[k] holds the unit's x until the advances are taken from them.
    std::int32_t end = 0;        // where the next cluster starts
    std::int32_t left = 0;       // the cells of the cluster being drawn
    std::int32_t span = cellWidth;
    for (std::int32_t k = 0; k < n; ++k) {
        if (SecondOfPair(units, k)) {
            dx[k] = dx[k - 1];
        } else if (advances[k] != 0) {
            left = end;
            span = advances[k];
            end += span;
            dx[k] = left;
        } else if (ink[k].width < 0) {
            dx[k] = end;
        } else {
            dx[k] = left + (span - ink[k].width) / 2 - ink[k].left;
        }
    }
    const std::int32_t start = n > 0 ? dx[0] : 0;
    for (std::int32_t k = 0; k < n; ++k) dx[k] = (k + 1 < n ? dx[k + 1] : end) - dx[k];
    return PlacedRow{start, end};
}
