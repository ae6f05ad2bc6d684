// The filter list of the Open dialog: "Any File (*.*)" and "Default (name)"
// with the start-up name as its pattern. Portable: pure text.
#pragma once

#include <cstddef>

#include "viewer/engine/engine.h"

// Room for both entries with a name of a whole path buffer.
constexpr std::size_t kOpenFilterSize = 2 * kPathSize + 32;

// Writes the list into `out` (`size` bytes): pairs of display text and
// pattern, each ending in a zero byte, and one more zero byte at the end.
// When the Default entry does not fit, only "Any File (*.*)" is written.
// Returns the number of entries written (2, 1, or 0 when even the first
// does not fit; `out` is then an empty list if it has room for one).
int BuildOpenFilter(const char* name, char* out, std::size_t size);
