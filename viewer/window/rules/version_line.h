// The version line of the About box: "Version", the version number, three
// blanks and the build date and time in square brackets.
#pragma once

#include <cstddef>

// Writes the line into out[0, size), cut to fit and always terminated.
// Returns the number of characters written.
int FormatVersionLine(char* out, std::size_t size);
