// FMHOST's command line (portable, tested natively):
//
//   FMHOST.EXE [/log FILE] [/delta N] [/fill] LIBRARY [PATH...]
//
//   LIBRARY     the extension library to load (KALDODLL.DLL)
//   PATH...     the selected items, in order; none: nothing is selected
//   /log FILE   append one line per event to FILE (the tests read it)
//   /delta N    the menu delta handed to the extension (default 1000)
//   /fill       misbehave on purpose: answer FM_GETFILESELA with the first
//               260 characters of the path and no NUL (a File Manager never
//               does; the extension must refuse or cut such a name)
//
// Example: FMHOST.EXE KALDODLL.DLL C:\TEXT\README.TXT
#pragma once

#include <string>
#include <vector>

struct HostOptions {
    std::string library;
    std::vector<std::string> selection;
    std::string log;
    unsigned delta = 1000;
    bool fill = false;
};

constexpr unsigned kMaxMenuDelta = 65000;  // command numbers are 16 bits

// Parses the arguments after the program name. False, with `error` set,
// for an unknown option, a missing value, a bad delta or no library.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions* options,
                      std::string* error);

extern const char kHostUsage[];
