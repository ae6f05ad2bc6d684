// What the Go To dialog accepts: a byte offset (decimal, or hex after 0x), a
// percentage of the file ("50%"), or in Text a line number. Portable.
#pragma once

#include <cstdint>

#include "viewer/engine/engine.h"

enum class GoToKind { kOffset, kLine };

struct GoToTarget {
    GoToKind kind;
    FileOffset value;  // the offset, or the line number (1 for the first)
};

constexpr int kGoToMessageSize = 128;

// Reads the field's text; blanks around it are allowed. `lineMode`: the
// field holds a line number. False with the message for the "Bad Options"
// box, naming the field and the forms it accepts.
bool ParseGoTo(const char* text, bool lineMode, FileOffset length, GoToTarget* target,
               char* message, int messageSize);

// The offset `percent` (0..100) of the way into a file of `length` bytes,
// without overflow for any length.
FileOffset PercentOffset(int percent, FileOffset length);
