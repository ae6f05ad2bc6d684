// The clipboard copy of lines whose text is UTF-8 (Text format in a Unicode
// code): CF_UNICODETEXT, and CF_TEXT in the ANSI code page for programs that
// take only that.
#pragma once

#include <cstdint>

#include "common/win/owners.h"

// Puts the `length` bytes of UTF-8 text in `block` on the opened clipboard
// in both forms, each in a block of its own that then belongs to the
// clipboard. `block` stays with its owner. False when memory or the clipboard
// fails.
bool SetUtf8Clipboard(GlobalBlock* block, std::int32_t length);
