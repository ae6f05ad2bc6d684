// KALDODLL's own state and its exported entries (Parts 7.1, 7.2).
#pragma once

#include <windows.h>

#include "fmext/fmext_rules.h"

// What the library holds while it is loaded: private copies of its two
// settings, the File Manager's menu delta, and the settings file in use.
// One process-wide record, owned by the library; set by KaldoEntryPoint
// (instance) and FMEVENT_LOAD (the rest), changed by the Options dialog.
struct ExtensionState {
    HINSTANCE instance = nullptr;
    char menuTitle[kMenuTitleSize] = "Kal&do!";
    char startCommand[kStartCommandSize] = "KALDO.EXE /D";
    UINT menuDelta = 0;
    char profilePath[260] = {};
    int profileReadOnly = 1;
    int diagMode = 0;
};
extern ExtensionState g_extension;

// Resource numbers of the library (kaldodll.rc).
constexpr UINT kItemStart = 1;    // "Start Kal&do"
constexpr UINT kItemOptions = 2;  // "&Options..."
constexpr UINT kItemAbout = 3;    // "&About..."

// Settings (extension_settings.cpp): FMEVENT_LOAD steps 2 to 6 and 9, and
// the "&Save" button's write.
void LoadExtensionSettings();
void SaveExtensionSettings();

// The DDE client (dde_client.cpp).
int SendOpenToViewer(HWND owner, const char* path);
void StartViewer(HWND owner, const char* path);

// The exports, by name and undecorated (KALDODLL.def).
extern "C" {
LONG WINAPI FMExtensionProc(HWND window, WORD message, LPARAM parameter);
INT_PTR CALLBACK OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HDDEDATA CALLBACK fnDdeCallback(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2,
                                HDDEDATA data, ULONG_PTR data1, ULONG_PTR data2);
BOOL WINAPI KaldoEntryPoint(HINSTANCE instance, DWORD reason, LPVOID reserved);
}
