// The window's refusal and error sounds. They pass through here so that a
// listener (the tests) can hear what the speaker may not play.
#pragma once

#include <windows.h>

// MessageBeep(type), then the listener if one is set.
void ViewerBeep(UINT type);

using BeepListener = void (*)(UINT type);
void SetBeepListener(BeepListener listener);
