// The clipboard copy of lines whose text is UTF-8 (Text format in a Unicode
// code) or OEM bytes (the ASCII code's characters): CF_UNICODETEXT, and
// CF_TEXT in the ANSI code page for programs that take only that.
#pragma once

#include <cstdint>

#include "common/win/owners.h"

// Puts the `length` bytes of UTF-8 text in `block` on the opened clipboard
// in both forms, each in a block of its own that then belongs to the
// clipboard. `block` stays with its owner. False when memory or the clipboard
// fails.
bool SetUtf8Clipboard(GlobalBlock* block, std::int32_t length);

// The same for `length` bytes of OEM text (CR LF between the lines): the
// characters as CF_UNICODETEXT, and as CF_TEXT the ANSI text the ASCII code
// always gave, converted in `block`, which then belongs to the clipboard.
bool SetOemClipboard(GlobalBlock* block, std::int32_t length);
