// Modes whose engine parts are not built yet.
#include <cstdio>

#include "modes.h"

static int NotYet(const char* what) {
    std::fprintf(stderr, "kaldo-dump: %s is not available in this build\n", what);
    return 2;
}

int RunSearchProbe(const DumpOptions&) { return NotYet("--probe search"); }
int RunFind(const DumpOptions&) { return NotYet("--find"); }
