// The Find Text field in a Unicode character code: what is typed is searched
// for as the file holds it (UTF-8, UTF-16 LE or BE), and a stored pattern is
// shown as the characters it holds. A regular expression is kept in UTF-8
// in every Unicode code (the search layer turns it into UTF-16 itself), and
// as the field's ANSI bytes in the one-byte codes.
#pragma once

#include <windows.h>

#include "viewer/search/search.h"

// The field's text in the file's code when that is a Unicode code: its
// bytes into out[0, room) and their count into *count; the count is room
// when they do not fit, so that the pattern check refuses them. False in
// the other codes, which take the field's ANSI text as it is.
bool FieldInFileCode(HWND dialog, int id, char* out, int room, int* count);

// Shows `length` pattern bytes in the field as characters of the file's
// code; false (nothing shown) in the other codes.
bool ShowPatternInFileCode(HWND dialog, int id, const unsigned char* pattern, int length);

// True when the live display flags name a Unicode code: the field's
// expression is then UTF-8.
bool ExpressionIsUtf8();

// Room for the field's text as an expression: a byte more than one holds,
// and the NUL.
constexpr int kExpressionFieldRoom = kExpressionBytes + 1;

// The field's text as an expression: UTF-8 in a Unicode code, the ANSI
// bytes in the others. Returns the bytes written to `out` (NUL-terminated),
// or a count above kExpressionMax when they take more than an expression
// holds, so that the expression check refuses them.
int ExpressionFromField(HWND dialog, int id, char (&out)[kExpressionFieldRoom]);

// Shows `length` expression bytes in the field as ExpressionFromField reads
// them (an invalid UTF-8 sequence as U+FFFD).
void ShowExpressionInField(HWND dialog, int id, const char* expression, int length);
