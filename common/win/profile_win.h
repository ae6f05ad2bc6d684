// Choosing the settings file and moving a section between profile files:
// the same rule in the viewer and in the File Manager extension. Built on
// Windows only (the platform's profile functions and file search).
#pragma once

#include <cstddef>

// Given the candidate beside the program in `profilePath` (`size` bytes),
// settles the settings file in place: the candidate when its "Kaldo Setup"
// section has MasterProfile=1; else the first "KALDO.INI" on the standard
// search path; else the candidate when it exists; else "WIN.INI". Returns 1
// (read-only) unless the chosen file exists and may be written, else 0.
// A path that does not fit `size` is never cut: that place is passed over.
int SelectProfile(char* profilePath, std::size_t size);

// Copies every key of `srcSection` in `srcFile` into `destSection` of
// `destFile`, then deletes the source section; returns the number of keys
// written. Values move whole. The source section is deleted only when every
// key was written, so a failure never loses a setting; nothing moves when a
// work buffer cannot be had.
int MoveProfileSection(const char* destFile, const char* destSection, const char* srcFile,
                       const char* srcSection);
