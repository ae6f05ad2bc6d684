// The vertical scroll bar carries 16-bit positions: the file length and the
// top line's offset are halved together until the length fits. Portable.
#pragma once

#include "viewer/engine/engine.h"

struct ScrollValues {
    int position;
    int maximum;
};

// Halves maximum and position together while the maximum exceeds 65,535.
ScrollValues ScaleScroll(FileOffset position, FileOffset maximum);

// The file offset of thumb position `thumb` on a bar of range 0..`maximum`
// that shows a file of `length` bytes (0 when the range is empty).
FileOffset ThumbToOffset(int thumb, int maximum, FileOffset length);
