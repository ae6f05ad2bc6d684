// One display line laid out on its own, forward from a given offset, for
// views that show single lines picked from anywhere in the file (the list
// of matching lines) without a line window: one read of a few bytes and one
// formatter call, the same layout the page makes from that offset.
#pragma once

#include "engine.h"

// Buffers of the caller's: `bytes` bytes read at the offset, the line's
// text (its capacity at least the layout's width and sixty-four more).
struct LineAtBuffers {
    unsigned char* bytes;
    std::int32_t byteCount;
    unsigned char* text;
    std::int32_t textCapacity;
};

// The first line `layout` makes from `start`, read from the file's first
// byteCount bytes there: its text at buffers->text, its length returned
// (0 for an empty line or an offset at or past the end), -1 when the file
// cannot be read or the formatter fails. *flags gets its LF_ bits:
// LF_TRUNCATED when cut at the width, LF_INCOMPLETE when the bytes read
// ended inside it.
std::int32_t LayOutLineAt(const ViewedFile* file, const Layout* layout, FileOffset start,
                          const LineAtBuffers* buffers, std::uint32_t* flags);
