// File offsets carried in a message's LPARAM. In a 32-bit build an LPARAM
// cannot hold an offset beyond 2 GiB: such a target waits in ViewerState
// under a number that its message carries (see far_targets.h).
#pragma once

#include <windows.h>

#include "viewer/engine/engine.h"

// The LPARAM of a step to `target` (-1: by delta). Each value is meant for
// one message and is decoded once, by the handler of that message.
LPARAM EncodeTarget(FileOffset target);
FileOffset DecodeTarget(LPARAM lParam);

// Posts WMU_STEP (delta, target); -1 as target means "by delta".
void PostStep(HWND window, int delta, FileOffset target);
