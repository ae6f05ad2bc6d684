// The viewer's command line: option groups of letters after '-' or '/', and
// one path. Portable: pure text rules.
#pragma once

#include "viewer/engine/engine.h"

struct DisplayOptions;

struct OptionLetters {
    char letter[26];  // 0 when not given, else the letter as last typed
    char Get(char upper) const { return letter[upper - 'A']; }
    bool Has(char upper) const { return letter[upper - 'A'] != 0; }
};

// The arguments of a whole command line (UTF-8, as the system keeps it):
// what follows the program name and the blanks after it. The program name
// runs to the first space or tab outside double quotes.
const char* CommandLineArguments(const char* commandLine);

// Fills `startupPath` (kPathSize bytes) with the first path token, or "*.*"
// when there is none, and `letters`. A path token takes double quotes as the
// system's command-line convention does: a quoted part may hold blanks, the
// quotes are dropped, and backslashes count only before a quote (2n of them
// and a quote: n backslashes and the quote opens or closes; 2n + 1: n and a
// quote kept; "" inside quotes: a quote kept). A path token that does not
// fit is cut to kPathSize - 1 bytes, never inside a UTF-8 character.
// Returns 0.
int ParseCommandLine(const char* commandLine, char* startupPath, OptionLetters* letters);

// Applies the letters to `options`.
void ApplyOptionLetters(const OptionLetters& letters, DisplayOptions* options);
