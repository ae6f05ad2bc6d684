// Picking a file's character code from its first bytes when it is loaded.
#pragma once

#include "viewer/engine/engine.h"

// Sets the code that the file's first block names (CodeOfFileStart: a
// byte-order mark's, or UTF-8 written without one), unless a code was given
// on the command line or the settings key "DetectCode" is 0. A file whose
// block names none gets the code the user chose, whatever the file before
// it had.
void DetectCharCode(const ViewedFile* file);
