/*
 * Defines the flag, false until other code sets it.
 */
#include "viewer/window/dde_active.h"

bool g_ddeActive = false;
