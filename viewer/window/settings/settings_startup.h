// The settings part of the viewer's start-up. Windows only.
#pragma once

#include <windows.h>

// Chooses the settings file, starting from "KALDO.INI" beside the image of
// `module` (null: the program), sets g_profilePath and g_profileReadOnly,
// and reads section "Ambrel". A module path that cannot be had whole starts
// from the bare name instead.
void ChooseAndReadSettings(HMODULE module);

// The same from a given module path.
void ChooseAndReadSettingsBeside(const char* modulePath);

// When the choice fell back to "WIN.INI": the settings file becomes the
// bare "KALDO.INI" (Windows directory), writable, and section "Ambrel"
// moves there out of "WIN.INI". The options already read stay. Returns the
// number of keys moved; 0 and nothing done otherwise.
int MoveSettingsOutOfWinIni();
