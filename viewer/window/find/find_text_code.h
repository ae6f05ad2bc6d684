// The Find Text field in a Unicode character code: what is typed is searched
// for as the file holds it (UTF-8, UTF-16 LE or BE), and a stored pattern is
// shown as the characters it holds.
#pragma once

#include <windows.h>

// The field's text in the file's code when that is a Unicode code: its
// bytes into out[0, room) and their count into *count; the count is room
// when they do not fit, so that the pattern check refuses them. False in
// the other codes, which take the field's ANSI text as it is.
bool FieldInFileCode(HWND dialog, int id, char* out, int room, int* count);

// Shows `length` pattern bytes in the field as characters of the file's
// code; false (nothing shown) in the other codes.
bool ShowPatternInFileCode(HWND dialog, int id, const unsigned char* pattern, int length);
