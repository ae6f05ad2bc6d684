// Find > Matching Lines: a window of its own, owned by the viewer's, that
// lists every line matching the current search ("12: text"), built in the
// background; Enter or a double click shows the line in the viewer with the
// match drawn. It follows the viewer: its format and code, a file loaded,
// and in follow mode the lines the file gets.
#pragma once

#include <windows.h>

#include <cstdint>

#include "viewer/engine/engine.h"

// IDM_MATCHLINES: opens the window (the Find Text dialog first when no
// search is defined yet) and builds the list of the current search; when
// it is open already, builds it again and brings it forward.
void OpenMatchingLines(HWND mainWindow);

// The viewer laid its page out anew: a new format or width redraws the
// list, a new code builds it again (what matches depends on the code).
void MatchingLinesLayoutChanged();
// The viewer loaded a file: the list is built for it.
void MatchingLinesFileLoaded();
// Follow mode measured the file anew (g_viewer.file.length): a longer file
// gets its new lines walked and listed, a shorter one a new list.
void MatchingLinesFileChanged();

// For the tests and the benchmark: the window and its list (null while
// closed), and where the build stands.
HWND MatchingLinesWindow();
HWND MatchingLinesList();
struct MatchingLinesState {
    std::int64_t count;       // lines listed
    bool building;            // the worker runs
    FileOffset done, total;   // its progress
    std::size_t storeBytes;   // memory the list of hits takes
};
MatchingLinesState MatchingLinesNow();
// Worker threads alive in the process.
int MatchingLinesWorkers();
