// The vector part of NextMatch, for the x86 builds; elsewhere it tries
// nothing and the plain loop does all the work.
#pragma once

#include <cstdint>

#include "needle.h"

// Tries the starts from *from on in steps of 32 or 64, all at or before
// `last`; returns the first match, or -1 with *from at the first start not
// tried.
std::int32_t VectorScan(const Needle* needle, const unsigned char* data, std::int32_t last,
                        std::int32_t* from);

// The widest vectors the processor offers are used. Tests ask for narrower
// ones so that every path meets the same cases: 0 none, 1 SSE2, 2 AVX2.
// Returns the level in effect (at most what the build and processor have).
int UseVectorLevel(int level);
