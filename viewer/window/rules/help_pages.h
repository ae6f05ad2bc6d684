// The help: HTML pages installed in the folder "help" beside KALDO.EXE,
// one per help context the program asks for.
#pragma once

#include <cstddef>

constexpr int kHelpContents = 16;
constexpr int kHelpKeyboard = 32;
constexpr int kHelpDisplayOptions = 96;
constexpr int kHelpPageSetup = 112;
constexpr int kHelpOnHelp = 0;  // the page about the help itself

// The page's file name for a context; null for an unknown context.
const char* HelpPageName(int context);

// The full path of the page of `context` for a program at `programPath`:
// the program's folder, "help", the page. False (and an empty `out`) for an
// unknown context or a path that does not fit `size`.
bool HelpPagePath(const char* programPath, int context, char* out, std::size_t size);
