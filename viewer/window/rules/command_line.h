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

// Fills `startupPath` (kPathSize bytes) with the first path token, or "*.*"
// when there is none, and `letters`. A path token of kPathSize characters or
// more is cut to kPathSize - 1. Returns 0.
int ParseCommandLine(const char* commandLine, char* startupPath, OptionLetters* letters);

// Applies the letters to `options`.
void ApplyOptionLetters(const OptionLetters& letters, DisplayOptions* options);
