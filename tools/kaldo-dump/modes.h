// kaldo-dump's modes. Each returns the exit status: 0 done, 1 a read
// failure (or, for --find, no match), 2 bad input.
#pragma once

#include "options.h"

int RunUserMode(const DumpOptions& options);
int RunFormatProbe(const DumpOptions& options);
int RunWindowProbe(const DumpOptions& options);
int RunSearchProbe(const DumpOptions& options);
int RunDecimalProbe(const DumpOptions& options);
int RunDdeProbe(const DumpOptions& options);
int RunHeadingProbe(const DumpOptions& options);
int RunFind(const DumpOptions& options);
