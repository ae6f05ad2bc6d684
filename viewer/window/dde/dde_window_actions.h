// The window's side of a DDE command: each action as the message (or the
// show command) of the matching menu command.
#pragma once

#include <windows.h>

#include "viewer/dde/dde_execute.h"

void CarryDdeAction(HWND window, const DdeAction* action);
