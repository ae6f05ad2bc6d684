// Whether the DDE server runs. The File menu shows "Ignore DDE" checked
// while it does not.
#pragma once

#include <windows.h>

extern bool g_ddeActive;

// IDM_IGNOREDDE: starts the server for `window` when it does not run (it
// counts as running only when the start succeeded), else stops it.
void SwitchDdeServer(HWND window);
