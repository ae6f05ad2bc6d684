// FMHOST: a small File Manager host for KALDODLL (and any extension of the
// same interface). It loads the library, puts the menu it returns on its
// menu bar, sends FMEVENT_INITMENU when that menu opens, passes the item
// numbers to FMExtensionProc and answers FM_GETFILESELA from its command
// line (host_options.h).
#pragma once

#include <windows.h>

#include <cstdio>

#include "fmext/fm_interface.h"
#include "tools/fmhost/host_options.h"

constexpr char kHostClass[] = "FMHOST";

// Private messages, for tests and scripts that drive the host:
// WMU_OPENMENU (wParam 0, lParam 0): does what opening the extension's menu
// does (FMEVENT_INITMENU) and logs "initmenu start=enabled|grayed";
// returns 1 when "Start" (delta + 1) is enabled, 0 when grayed, -1 when no
// extension is loaded. Items are chosen with WM_COMMAND (delta + item).
constexpr UINT WMU_OPENMENU = WM_APP + 1;

constexpr int IDM_HOST_EXIT = 40001;

// The host's one state record: what it loaded and what it answers.
struct HostState {
    HostOptions options;
    HMODULE library = nullptr;
    fm::ExtensionProc proc = nullptr;
    HMENU extensionMenu = nullptr;  // on the menu bar once loaded
    char menuName[fm::kMenuTextLen + 1] = {};
    std::FILE* log = nullptr;
};
extern HostState g_host;

// host_extension.cpp
void HostLog(const char* format, ...);
bool LoadExtension(HWND window);  // FMEVENT_LOAD; the menu on the bar
int InitExtensionMenu(HWND window);
void RunExtensionItem(HWND window, UINT item);
void UnloadExtension(HWND window);
LRESULT AnswerGetFileSel(WPARAM index, LPARAM selection);

// host_window.cpp
LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
