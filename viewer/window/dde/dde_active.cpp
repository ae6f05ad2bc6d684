/*
 * Toggles the DDE server and records whether it runs; after a failed start the next call tries
 * again.
 */
#include "viewer/window/dde/dde_active.h"

#include "viewer/window/dde/dde_server.h"
#include "viewer/window/viewer.h"

bool g_ddeActive = false;

void SwitchDdeServer(HWND window) {
    if (!g_ddeActive) {
        g_ddeActive = StartDdeServer(g_program.instance, window) != 0;
    } else {
        StopDdeServer();
        g_ddeActive = false;
    }
}
