// The viewer window's chief header: its private messages, its menu command
// numbers and the program-wide values the start-up sets.
#pragma once

#include <windows.h>

#include "viewer/engine/engine.h"

constexpr char kAppTitle[] = "Ambrel";       // caption and settings section
constexpr char kClassName[] = "KALDO";
constexpr wchar_t kAppTitleW[] = L"Ambrel";
constexpr wchar_t kClassNameW[] = L"KALDO";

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

// Menu and accelerator commands.
constexpr int IDM_OPEN = 101;
constexpr int IDM_PRINT = 103;
constexpr int IDM_PRINTSETUP = 104;
constexpr int IDM_PAGESETUP = 105;
constexpr int IDM_PRINTPAGE = 106;
constexpr int IDM_IGNOREDDE = 107;
constexpr int IDM_EXIT = 108;
constexpr int IDM_PRINTFILE = 109;
constexpr int IDM_TEXT = 111;
constexpr int IDM_HEX = 112;
constexpr int IDM_RAW = 113;
constexpr int IDM_WRAP = 114;
constexpr int IDM_OPTIONS = 115;
constexpr int IDM_ONTOP = 116;
constexpr int IDM_ONTOPSET = 117;
constexpr int IDM_COPY = 118;
constexpr int IDM_MARKTOGGLE = 131;
constexpr int IDM_MARKNEXT = 132;
constexpr int IDM_UNMARKALL = 133;
constexpr int IDM_MARKSET = 134;
constexpr int IDM_MARKRESET = 135;
constexpr int IDM_FREEZETITLE = 136;
constexpr int IDM_CLEARTITLE = 137;
constexpr int IDM_HELPCONTENTS = 141;
constexpr int IDM_HELPKEYBOARD = 142;
constexpr int IDM_HELPONHELP = 143;
constexpr int IDM_ABOUT = 144;
constexpr int IDM_FINDTEXT = 151;
constexpr int IDM_FINDHEX = 152;
constexpr int IDM_FINDNEXT = 153;
constexpr int IDM_MARKALL = 154;
constexpr int IDM_STATUSLINE = 301;
constexpr int IDM_FOLLOW = 302;
constexpr int IDM_GOTO = 303;
constexpr int IDM_FINDPREV = 304;
constexpr int IDM_MATCHLINES = 305;
constexpr int IDM_RECENTSEPARATOR = 320;  // the separator above the recent files
constexpr int IDM_RECENTFIRST = 321;      // recent file 1; up to 328 for file 8
// The character codes, in charCode order: ANSI, ASCII, EBCDIC, UTF-8,
// UTF-16 LE, UTF-16 BE.
constexpr int IDM_CODE_FIRST = 401;
constexpr int IDM_CODE_LAST = 406;
// In EBCDIC, its NL and LF end Text lines (a check mark; off for record files).
constexpr int IDM_EBCDICLINEENDS = 407;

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

// The whole program: start-up, message loop, clean-up. `commandLine`: the
// arguments without the program name, in UTF-8. Returns the exit code.
int RunViewer(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);

// The start-up path (UTF-8): the first path of the command line, or "*.*".
// The Open command offers its directory once.
extern char g_startupPath[kPathSize];
