// kaldo-dump of this build run as a program, as scripts run it.
#pragma once

#include <string>
#include <vector>

struct DumpRun {
    int status;       // exit status, -1 when it did not exit
    std::string out;  // what it wrote to stdout (stderr is dropped)
};

// Whether the tests know where the build put kaldo-dump (KALDO_BUILD_DIR).
bool HaveDumpTool();

// Runs kaldo-dump with `args`, each passed as one word.
DumpRun RunDump(const std::vector<std::string>& args);

// Runs kaldo-dump with `line` as its command line, split at blanks by the
// shell.
DumpRun RunDumpLine(const std::string& line);
