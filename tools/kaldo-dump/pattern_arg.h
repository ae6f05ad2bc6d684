// The search pattern of --pattern/--pattern-hex and --find/--find-hex.
#pragma once

#include <string>

// Puts the pattern bytes into `bytes`. With `confirm` the text goes through
// the Find dialogs' own checks (a text of 1 to 32 characters; hex as the
// Find Hex field takes it), so that --find refuses what they do. Without it
// a text is taken as it is, and hex follows HexToBytes alone: blanks
// anywhere, any length of text, at most 32 bytes. On failure prints why and
// returns false.
bool TakePattern(const std::string& text, bool hex, bool confirm, std::string* bytes);
