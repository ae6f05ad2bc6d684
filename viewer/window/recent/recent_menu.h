// The recent files in the File menu: listed above Exit each time the menu
// opens, opened by their command, and dropped with a message when the file
// has gone.
#pragma once

#include <windows.h>

// Puts a file just loaded first in the list, by its full path, when it
// exists.
void RememberLoadedFile(const char* path);

// Lays the list into the File menu above Exit, replacing the one laid there
// before; with no files, nothing is there.
void RefreshRecentMenu(HMENU fileMenu);

// Command IDM_RECENTFIRST + index: loads the file, or, when it no longer
// exists, drops it from the list and says so.
void OpenRecentFile(HWND window, int index);
