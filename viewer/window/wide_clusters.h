// Clusters of wide text on a device context: where the font has the
// composed character, a base and its marks are drawn as that one character
// (e + U+0301 as é); what is left of the marks is measured, so that
// PlaceClusters sets them over their base. The screen and the printer both
// draw rows this way.
#pragma once

#include <windows.h>

#include <cstdint>

#include "viewer/engine/clusters.h"

// Does the row of a WideRow hold any joining unit?
bool HasJoiningUnits(const std::uint16_t* units, const std::int32_t* columns, std::int32_t n);

// Replaces each cluster by its composed form (Unicode's canonical
// composition) when that is shorter and the font selected in `dc` has its
// first character, or lacks the cluster's first one as well; the composed
// character takes the cluster's columns. Returns the new unit count.
std::int32_t ComposeClusters(HDC dc, std::uint16_t* units, std::int32_t* columns, std::int32_t n);

// The ink of a unit in the font selected in `dc`, or none known (width -1)
// when the font lacks it or it is half of a pair.
Ink InkOf(HDC dc, std::uint16_t unit);
