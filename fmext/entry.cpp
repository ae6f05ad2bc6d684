// The library's entry. KaldoEntryPoint is exported and does what the
// entry point must do, but the image's entry stays the toolchain's
// (MinGW-w64's DllMainCRTStartup): that entry initialises the C runtime
// (static constructors, the heap, TLS) and then calls DllMain, which hands
// over to KaldoEntryPoint. So KaldoEntryPoint always runs with the runtime
// initialised.
#include "fmext/extension.h"

ExtensionState g_extension;

// Reasons 1 (process attach) and 2 (thread attach) store the instance;
// always TRUE.
BOOL WINAPI KaldoEntryPoint(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH || reason == DLL_THREAD_ATTACH) g_extension.instance = instance;
    return TRUE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    return KaldoEntryPoint(instance, reason, reserved);
}
