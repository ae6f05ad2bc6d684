// The settings file of the viewer: which file is in use, reading it at
// start, and the two saves of the dialogs. Windows only.
#pragma once

#include <windows.h>

#include "common/profile_path.h"

// The settings file in use: a full path, or the bare "WIN.INI" or
// "KALDO.INI" (the Windows directory). Settled at start.
extern char g_profilePath[kProfilePathSize];
// Set when that file is missing or cannot be written: the saves write
// nothing and the Save buttons are disabled. Set until the start-up says
// otherwise.
extern bool g_profileReadOnly;

// Fills g_displayOptions and g_printOptions from `section` of the settings
// file. Always succeeds.
void ReadSettings(const char* section);

// Writes the display settings; "WindowPos" too when savePos is set and a
// window is given (its outer rectangle on the screen). Returns 0 with
// nothing written when the file is read-only, else 1.
int SaveSettings(const char* section, HWND window);

// Writes "PrintOptions" and "PageMargins". Returns 0 with nothing written
// when the file is read-only, else 1.
int SavePrintSettings(const char* section);
