/*
 * Plays system sounds and passes each type to one replaceable listener; nullptr removes it.
 */
#include "viewer/window/beep.h"

namespace {
BeepListener g_listener = nullptr;
}

void ViewerBeep(UINT type) {
    MessageBeep(type);
    if (g_listener != nullptr) g_listener(type);
}

void SetBeepListener(BeepListener listener) { g_listener = listener; }
