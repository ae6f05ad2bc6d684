// The viewer's DDE server: the service and topic of common/dde_contract.h,
// execute transactions only. Its commands go to the window it was started for.
#pragma once

#include <windows.h>
#include <ddeml.h>

// Initialises DDEML and registers the service. Returns 1 when DDEML was
// initialised (also when the registration then failed, which the user is
// told of), 0 when it was not (told as well).
int StartDdeServer(HINSTANCE instance, HWND window);

// Frees the names and uninitialises DDEML; nothing when it does not run.
void StopDdeServer();

// The callback given to DDEML.
HDDEDATA CALLBACK fnDdeCallback(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2,
                                HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);

// The two DDEML calls that can fail at start. Tests replace them to see the
// failure boxes; everyone else leaves them alone.
struct DdemlEntries {
    UINT(WINAPI* initialize)(LPDWORD instance, PFNCALLBACK callback, DWORD flags, DWORD reserved);
    HDDEDATA(WINAPI* nameService)(DWORD instance, HSZ service, HSZ reserved, UINT command);
};
extern DdemlEntries g_ddeml;
