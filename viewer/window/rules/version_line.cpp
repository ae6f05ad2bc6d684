/*
 * Formats the version line with snprintf and turns its result into the count actually stored.
 */
#include "viewer/window/rules/version_line.h"

#include <cstdio>

#ifndef KALDO_BUILD_TIME
#define KALDO_BUILD_TIME ""
#endif

int FormatVersionLine(char* out, std::size_t size) {
    if (size == 0) return 0;
    const char* time = KALDO_BUILD_TIME;
    int n = std::snprintf(out, size, "Version %s   [%s%s%s%s]", KALDO_VERSION, KALDO_BUILD_DATE,
                          time[0] ? " " : "", time, time[0] ? " UTC" : "");
    if (n < 0) {
        out[0] = '\0';
        return 0;
    }
    // snprintf returns the uncut length: with size 20 and n 45, 19 characters were written.
    return static_cast<std::size_t>(n) < size ? n : static_cast<int>(size - 1);
}
