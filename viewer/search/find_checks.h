// The checks of the two Find dialogs and what they store in the SearchSpec,
// with the texts the dialogs show. The dialogs only move text between their
// controls and these functions.
#pragma once

#include <cstdint>

#include "search.h"

constexpr std::int32_t kHexFieldMax = 64;     // characters field 103 may hold
constexpr std::int32_t kFindMessageSize = 128;

// How a failed check is shown.
constexpr std::int32_t FC_OK = 0;
constexpr std::int32_t FC_MESSAGE_BOX = 1;  // "Bad Options" box with MB_ICONHAND, focus to the field
constexpr std::int32_t FC_ERROR_LINE = 2;   // text for the error line 114; select character badIndex

struct FindCheck {
    std::int32_t outcome;              // FC_*
    std::int32_t badIndex;             // FC_ERROR_LINE: index of the offending character
    char message[kFindMessageSize];    // empty with FC_OK
};

// Find Text's "Find" or "Mark All": the field must hold 1 to kPatternMax
// characters. On success the query takes the characters (the rest of the
// pattern zeroed), their count and the flags, and true is returned.
bool ConfirmFindText(SearchSpec* query, const char* text, std::int32_t count, bool matchCase,
                     bool fromTop, bool markAll, FindCheck* check);

// Find Text's "Find" or "Mark All" with "Regular expression" checked: the
// field's bytes (the file's one-byte code as typed, UTF-8 in the Unicode
// codes; a count of kExpressionMax + 1 or more for a text that did not fit)
// must number 1 to kExpressionMax. On success the expression takes them
// (the rest zeroed), the flags get SF_REGEX, and the literal pattern is
// left as it was; on failure nothing changes.
bool ConfirmFindRegex(SearchSpec* query, const char* text, std::int32_t count, bool matchCase,
                      bool fromTop, bool markAll, FindCheck* check);

// The error line of an expression that does not compile: PCRE2's message
// and the field position where it stopped ("missing closing parenthesis at
// 5"), the message alone for a position below 0.
void RegexErrorText(char* out, std::int32_t size, const char* message, std::int64_t position);

// The field position (UTF-16 units, as the edit control counts) of byte
// `offset` of an expression: the byte itself in a one-byte code; in UTF-8
// the units of the characters before it, an invalid byte one unit.
std::int64_t ExpressionFieldPosition(const char* expression, std::int32_t length,
                                     std::int64_t offset, bool utf8);

// Find Hex's field check: `minimum` is 0 while typing and 1 on confirming.
// On success the pattern takes the new bytes (the rest zeroed), `length`
// their count, `echo` (kPatternMax + 1 characters) the bytes drawn through
// `table`; flags are left alone. On failure the query is left alone.
bool CheckHexField(SearchSpec* query, const char* text, std::int32_t count,
                   std::int32_t minimum, const unsigned char* table, char* echo,
                   FindCheck* check);

// Find Hex's "Find" or "Mark All" after CheckHexField with minimum 1 passed:
// hex patterns always compare exactly.
void ConfirmFindHex(SearchSpec* query, bool fromTop, bool markAll);
