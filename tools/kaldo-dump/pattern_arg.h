// The search pattern of --pattern/--pattern-hex and --find/--find-hex, taken
// through the Find dialogs' own checks so that the tool refuses what they do.
#pragma once

#include <string>

// Puts the pattern bytes into `bytes`. Hex text follows the Find Hex field
// rules. `confirm` adds the rules of confirming a dialog (a text of 1 to 32
// characters, at least one hex character); without it a text is taken as it
// is. On failure prints the dialog's message and returns false.
bool TakePattern(const std::string& text, bool hex, bool confirm, std::string* bytes);
