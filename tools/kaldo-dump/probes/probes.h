// kaldo-dump's probes: engine records as JSON, for the tests that compare
// the engine with what the viewer does. Each returns the exit status: 0
// done, 1 a read failure, 2 bad input.
#pragma once

#include "tools/kaldo-dump/options.h"

int RunFormatProbe(const DumpOptions& options);
int RunWindowProbe(const DumpOptions& options);
int RunSearchProbe(const DumpOptions& options);
int RunDecimalProbe(const DumpOptions& options);
int RunDdeProbe(const DumpOptions& options);
int RunHeadingProbe(const DumpOptions& options);
