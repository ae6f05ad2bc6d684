// The texts of the status line's parts. Portable.
#pragma once

#include <cstdint>

#include "viewer/engine/engine.h"

constexpr int kStatusPartSize = 96;

// "Offset 1,234 (0x4D2)  12%": the top line's offset and how far into the
// file it lies (rounded down; 0% for an empty file).
void StatusPosition(char* out, int size, FileOffset top, FileOffset length);

// "Size 8,589,934,592"
void StatusSize(char* out, int size, FileOffset length);

// "Text  ANSI  Wrap": the format, the character code of the flags word and
// whether long lines wrap; "Text  UTF-8 (detected)  Wrap" when the code is
// the file's (a byte-order mark's, or found in its bytes), not the one the
// user chose.
void StatusLook(char* out, int size, int format, std::uint32_t flags, bool detected);

// "Searching 42%": a long task's progress.
void StatusProgress(char* out, int size, const char* what, FileOffset done, FileOffset total);

// How far `part` is into `whole`, in whole percent rounded down (0 to 100;
// 0 for an empty whole).
int Percent(FileOffset part, FileOffset whole);

// A number with a comma between groups of three digits.
void GroupedNumber(char* out, int size, FileOffset value);
