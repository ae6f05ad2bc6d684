// The viewer window's chief header: its private messages, its menu command
// numbers and the program-wide values the start-up sets.
#pragma once

#include <windows.h>

constexpr char kAppTitle[] = "Ambrel";       // caption, settings section, DDE service
constexpr char kClassName[] = "KALDO";

// Private window messages. wParam and lParam are documented where handled.
constexpr UINT WMU_REPOSITION = WM_USER + 1;
constexpr UINT WMU_STEP = WM_USER + 2;
constexpr UINT WMU_RELAYOUT = WM_USER + 3;
constexpr UINT WMU_SETFONT = WM_USER + 4;
constexpr UINT WMU_OPEN = WM_USER + 5;
constexpr UINT WMU_LOADFILE = WM_USER + 6;
constexpr UINT WMU_OPENSTARTUP = WM_USER + 7;
constexpr UINT WMU_SELSTART = WM_USER + 8;
constexpr UINT WMU_SELEXTEND = WM_USER + 9;
constexpr UINT WMU_SELCLEAR = WM_USER + 10;

// Program-wide values set by the start-up.
struct ProgramGlobals {
    HINSTANCE instance;
    HWND mainWindow;
    HACCEL accelerators;
    HCURSOR waitCursor;
};
extern ProgramGlobals g_program;

LRESULT CALLBACK ViewerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the class "KALDO"; false on failure.
bool RegisterViewerClass(HINSTANCE instance);

// Creates the main window from the display options; null on failure.
HWND CreateViewerWindow(HINSTANCE instance);

// The whole program: start-up, message loop, clean-up. Returns the exit code.
int RunViewer(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);
