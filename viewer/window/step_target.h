// File offsets carried in LPARAM. In a 32-bit build an LPARAM cannot hold an
// offset beyond 2 GiB; such a target waits in ViewerState and the message
// carries kFarTarget instead.
#pragma once

#include <windows.h>

#include "viewer/engine/engine.h"

constexpr LPARAM kFarTarget = -2;

LPARAM EncodeTarget(FileOffset target);
FileOffset DecodeTarget(LPARAM lParam);

// Posts WMU_STEP (delta, target); -1 as target means "by delta".
void PostStep(HWND window, int delta, FileOffset target);
