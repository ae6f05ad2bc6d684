// The DDE command parser: bracketed commands read in place from a text that
// the parser changes (it writes NULs). Portable.
#pragma once

#include <cstdint>

// One parsed command: pointers into the parsed text, valid while that text
// lives. Each is null when absent. No verb reads the second argument.
struct DdeCommand {
    char* verb;
    char* arg1;
    char* arg2;
};

// ParseDdeCommand's error results.
constexpr int kDdeBadLength = -1;      // length below 0
constexpr int kDdeBadPosition = -2;    // position below 0
constexpr int kDdePastEnd = -3;        // position beyond the length
constexpr int kDdeNoBracket = -4;      // text other than white space outside brackets
constexpr int kDdeUnclosed = -5;       // '[' without a ']' before the end

// Parses the command at `position` of text[0, length): returns the position
// after its ']', 0 when only white space is left, or an error above. The
// ']' and '[' become NULs and so does the end of every token taken.
int ParseDdeCommand(char* text, std::int32_t length, std::int32_t position, DdeCommand* command);

// Skips white space from `p` and returns the token there, NUL-terminated in
// place: a quoted token runs to the next '"' (or the end of the text), any
// other to the next white space. At the end of the text: an empty token.
char* NextDdeToken(char* p);

// Space, tab, CR, LF, vertical tab, form feed.
bool IsDdeSpace(char c);
