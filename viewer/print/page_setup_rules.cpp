/*
 * Converts margins between stored hundredths of an inch and the units the dialog shows, and packs
 * its check boxes into option bits by table position.
 */
#include "viewer/print/page_setup_rules.h"

const std::uint32_t kPageSetupBoxBits[kPageSetupBoxes] = {
    PO_FILENAME, PO_FULLPATH, PO_DATETIME, PO_PAGENUMBER, PO_EJECT_FF, PO_PAGE_TITLES};

MarginUnits MarginUnitsFor(const MeasureSettings* measure) {
    if (measure->measure == 0) return MarginUnits{true, 1, 75, "Margins (cm)"};
    return MarginUnits{false, 2, 300, "Margins (in)"};
}

// 64-bit products: a stored value from the settings file may be anything.
std::int32_t ShownMargin(const MarginUnits* units, std::int32_t stored) {
    if (!units->metric) return stored;
    // Division truncates here and in StoredMargin: stored 100 shows as 25 (2.5 cm), and 25 typed
    // is stored as 100 again.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(stored) * 2540 / 10027);
}

std::int32_t StoredMargin(const MarginUnits* units, std::int32_t typed) {
    if (!units->metric) return typed;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(typed) * 1018 / 254);
}

std::uint32_t PrintFlagsFromBoxes(const bool checked[kPageSetupBoxes]) {
    std::uint32_t word = 0;
    for (int k = 0; k < kPageSetupBoxes; ++k)
        if (checked[k]) word |= kPageSetupBoxBits[k];
    return word;
}
