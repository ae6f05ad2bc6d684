// Inverting on the screen the rows whose selected state changed.
#pragma once

#include <windows.h>

#include "viewer/engine/engine.h"

// Inverts in `dc` the rows of the page whose selection state differs between
// [oldStart, oldEnd) and [newStart, newEnd); the title band never. Returns
// false when the change could not be drawn that way (the caller repaints).
bool InvertSelectionChange(HDC dc, const LineTable* lines, FileOffset oldStart, FileOffset oldEnd,
                           FileOffset newStart, FileOffset newEnd);
