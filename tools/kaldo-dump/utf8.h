// Windows-1252 characters as UTF-8, as kaldo-dump prints them.
#pragma once

#include <cstddef>

// Room AnsiToUtf8 may write for `length` characters: three bytes each at
// most, and sixteen more for its whole-vector stores.
inline size_t Utf8Room(size_t length) { return 3 * length + 16; }

// Writes `text` as UTF-8 at `out`, which has Utf8Room(length) bytes;
// returns the end of what it wrote.
char* AnsiToUtf8(char* out, const unsigned char* text, size_t length);

// Bytes past the end of a text that AnsiToUtf8Padded may read.
constexpr size_t kUtf8ReadPast = 16;

// AnsiToUtf8 for text that may be read kUtf8ReadPast bytes past its end:
// a short ASCII line is one test and one store per sixteen bytes, with no
// tail taken byte by byte.
char* AnsiToUtf8Padded(char* out, const unsigned char* text, size_t length);
