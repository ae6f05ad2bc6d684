// The recent files: the last eight files loaded, newest first, kept in the
// settings section as "Recent1" to "Recent8" (as path values: see
// path_value.h) and written with the other display settings by Save.
// Portable.
#pragma once

#include "viewer/engine/engine.h"
#include "viewer/settings/settings_keys.h"

constexpr int kRecentCount = 8;
// Any path a path buffer holds.
constexpr int kRecentPathMax = kPathSize - 1;

struct RecentFiles {
    char path[kRecentCount][kPathSize];  // UTF-8; [0, count) in use, newest first
    int count;
};
extern RecentFiles g_recentFiles;

// Puts `path` first; an entry naming the same file (letters compared without
// case, as Windows does) is dropped, and so is the ninth. A path that is
// empty or longer than kRecentPathMax changes nothing; returns false then.
bool AddRecentFile(RecentFiles* recent, const char* path);

// Drops entry `index` (nothing outside [0, count)).
void RemoveRecentFile(RecentFiles* recent, int index);

// "Recent1".. "Recent8" in order; empty values are skipped.
void ReadRecentFiles(SettingsStore* store, const char* section, RecentFiles* recent);

// Writes the eight keys (empty past the list), but only when the list holds
// a file or the file already has "Recent1": a settings file that never saw
// a recent file keeps exactly the keys it had.
void WriteRecentFiles(SettingsStore* store, const char* section, const RecentFiles* recent);
