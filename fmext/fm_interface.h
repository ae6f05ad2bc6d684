// The File Manager extension interface, as KALDODLL and FMHOST use it.
//
// Declared here rather than taken from MinGW-w64's <wfext.h>: that header
// gives the extension procedure a LONG third parameter, which cuts the
// pointer it carries (FMS_LOAD, the menu handle) in a 64-bit build. Here it
// is LPARAM, pointer-sized in both builds; the structures keep the
// platform's layout (FMS_LOADA: 52 bytes in 32 bits, 64 in 64 bits).
#pragma once

#include <windows.h>

namespace fm {

// Events and requests (the platform's numbers).
constexpr WORD kEventLoad = 100;      // FMEVENT_LOAD: lParam FMS_LOAD*
constexpr WORD kEventUnload = 101;    // FMEVENT_UNLOAD
constexpr WORD kEventInitMenu = 102;  // FMEVENT_INITMENU: lParam the extension's HMENU
constexpr UINT kGetFileSelA = WM_USER + 0x0204;  // FM_GETFILESELA (1540)
constexpr int kMenuTextLen = 40;
constexpr UINT kFirstItem = 1;        // FMMENU_FIRST
constexpr UINT kLastItem = 99;        // FMMENU_LAST

// FMS_LOADA: filled by the extension on FMEVENT_LOAD.
struct Load {
    DWORD dwSize;
    CHAR szMenuName[kMenuTextLen];
    HMENU hMenu;
    UINT wMenuDelta;
};

// FMS_GETFILESELA: one selected item, the answer to FM_GETFILESELA.
struct GetFileSelA {
    FILETIME ftTime;
    DWORD dwSize;
    BYTE bAttr;
    CHAR szName[260];
};

#ifdef _WIN64
static_assert(sizeof(Load) == 64, "FMS_LOAD of the 64-bit platform");
#else
static_assert(sizeof(Load) == 52, "FMS_LOAD of the 32-bit platform");
#endif

// FMExtensionProc: the message is a 16-bit number; the parameter carries a
// pointer or a handle, so it is pointer-sized.
using ExtensionProc = LONG(WINAPI*)(HWND window, WORD message, LPARAM parameter);

}  // namespace fm
