// Whether the DDE server runs. The File menu shows "Ignore DDE" checked
// while it does not.
#pragma once

extern bool g_ddeActive;
