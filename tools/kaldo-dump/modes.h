// kaldo-dump's modes. Each returns the exit status: 0 done, 1 a read
// failure (or, for --find, no match), 2 bad input.
#pragma once

#include "tools/kaldo-dump/options.h"

int RunUserMode(const DumpOptions& options);
int RunFind(const DumpOptions& options);
int RunFindRegex(const DumpOptions& options);
