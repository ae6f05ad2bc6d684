// The Page Setup dialog's rules: the margins in inches or centimetres and
// the heading and option boxes. Portable; the dialog only moves texts and
// box states through these.
#pragma once

#include <cstdint>

#include "viewer/settings/field_checks.h"
#include "viewer/settings/options.h"

// How the margin fields are shown and typed.
struct MarginUnits {
    bool metric;             // centimetres with 1 decimal, else inches with 2
    std::int32_t decimals;
    std::int32_t largest;    // 300 (3.00 in) or 75 (7.5 cm)
    const char* caption;     // "Margins (in)" or "Margins (cm)"
};
MarginUnits MarginUnitsFor(const MeasureSettings* measure);

// A stored margin (hundredths of an inch) as the field shows it.
std::int32_t ShownMargin(const MarginUnits* units, std::int32_t stored);
// A typed value (with the units' decimals) as it is stored.
std::int32_t StoredMargin(const MarginUnits* units, std::int32_t typed);

// The check boxes of the dialog, in the order of their ids 121 to 126.
constexpr int kPageSetupBoxes = 6;
extern const std::uint32_t kPageSetupBoxBits[kPageSetupBoxes];

// The options word that the boxes give: only their six bits.
std::uint32_t PrintFlagsFromBoxes(const bool checked[kPageSetupBoxes]);
