#pragma once

#include "tools/kaldo-dump/output.h"
#include "viewer/engine/engine.h"

// Writes slots from..to (inclusive) as a JSON array of entries; a terminator
// (length -1) gets the text "".
void WriteEntries(Output* out, const LineEntry* entries, int from, int to,
                  const unsigned char* text);
