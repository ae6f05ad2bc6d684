// Picking a file's character code from its byte-order mark when it is loaded.
#pragma once

#include "viewer/engine/engine.h"

// Sets the code that a byte-order mark at the file's start names (UTF-8,
// UTF-16 LE or BE), unless a code was given on the command line or the
// settings key "DetectCode" is 0. A file without a mark gets the code the
// user chose, whatever the file before it had.
void DetectCharCode(const ViewedFile* file);
