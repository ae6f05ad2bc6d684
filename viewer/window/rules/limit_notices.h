// The texts that tell the user a limit stopped a command short: Mark All
// with a full mark table, Copy with a full clipboard block. Portable.
#pragma once

#include <cstdint>

#include "viewer/engine/engine.h"
#include "viewer/window/rules/clipboard_text.h"

constexpr int kLimitNoticeSize = 320;

// Mark All stopped at the hit at `dropped`, the first one a table of
// `capacity` marks had no room for.
void MarkTableFullText(char* out, int size, std::int32_t capacity, FileOffset dropped);

// A regular-expression search stopped by PCRE2's match or depth limit (or
// another of its failures) on the line at `line`: "The search stopped at
// the line at offset 123,456: match limit exceeded".
void RegexStoppedText(char* out, int size, FileOffset line, const char* message);

// A copy of `characters` at most that kept only `kept` of its range.
void CopyCutText(char* out, int size, std::int32_t characters, const CopyKept* kept);
