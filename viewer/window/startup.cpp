// Start-up and the main loop of the viewer.
#include "viewer/window/viewer.h"

#include "viewer/settings/options.h"
#include "viewer/window/dde/dde_active.h"
#include "viewer/window/rules/command_line.h"
#include "viewer/window/settings/settings_startup.h"

// Zero-initialised as a global, so each handle reads as null until RunViewer fills it in.
ProgramGlobals g_program;
char g_startupPath[kPathSize];

// A Unicode window: its caption keeps a file name whatever characters the
// name holds (an ANSI window's text passes through the ANSI code page).
bool RegisterViewerClass(HINSTANCE instance) {
    WNDCLASSW wc = {};
    // Without CS_DBLCLKS the system would send no WM_LBUTTONDBLCLK, which ViewerWndProc passes to
    // OnMouse.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ViewerWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, L"KALDO");
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // The system wants a colour index plus one here, so that index 0 is not taken for a null
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BACKGROUND + 1);
    wc.lpszMenuName = L"KALDO";
    wc.lpszClassName = kClassNameW;
    return RegisterClassW(&wc) != 0;
}

HWND CreateViewerWindow(HINSTANCE instance) {
    const DisplayOptions& d = g_displayOptions;
    // WS_CLIPCHILDREN keeps page painting off the status bar, a child window. WS_VISIBLE is left
    // out, so nothing shows until RunViewer calls ShowWindow.
    return CreateWindowExW(0, kClassNameW, kAppTitleW,
                           WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN,
                           d.windowLeft, d.windowTop, d.windowWidth, d.windowHeight, nullptr,
                           nullptr, instance, nullptr);
}

int RunViewer(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show) {
    g_program.instance = instance;
    // BusyCursor reads this handle, so it is loaded before any window exists.
    g_program.waitCursor = LoadCursorA(nullptr, IDC_WAIT);

    // The settings come before the option letters, so that a letter has the last word, and both
    // come before CreateViewerWindow, which takes its position and size from g_displayOptions.
    ChooseAndReadSettings(nullptr);
    OptionLetters letters;
    ParseCommandLine(commandLine, g_startupPath, &letters);
    ApplyOptionLetters(letters, &g_displayOptions);
    if (letters.Has('X')) show = SW_SHOWMAXIMIZED;
    // Tested after X, so a command line with both letters starts minimized.
    if (letters.Has('N')) show = SW_SHOWMINIMIZED;
    MoveSettingsOutOfWinIni();

    if (previous == nullptr && !RegisterViewerClass(instance)) {
        MessageBeep(MB_ICONHAND);
        MessageBoxA(nullptr, "Cannot register class", nullptr, MB_ICONHAND);
        return -1;
    }
    HWND window = CreateViewerWindow(instance);
    if (window == nullptr) {
        MessageBeep(MB_ICONHAND);
        MessageBoxA(nullptr, "Cannot create window", nullptr, MB_ICONHAND);
        return -2;
    }
    // WM_CREATE has already run inside CreateViewerWindow, so its handler sees mainWindow still
    // null.
    g_program.mainWindow = window;
    ShowWindow(window, show);
    g_program.accelerators = LoadAcceleratorsA(instance, "KALDO");

    // Before the first wait: a client may connect as soon as it started us.
    if (letters.Has('D')) SwitchDdeServer(window);

    // A DDE start with a wildcard path such as "*.*" opens nothing. The message carries only a
    // pointer and is handled later, in the loop, so the path must sit in a global buffer.
    if (!(letters.Has('D') && g_startupPath[0] == '*'))
        PostMessageA(window, WMU_OPENSTARTUP, 0, reinterpret_cast<LPARAM>(g_startupPath));
    if (letters.Has('M')) PostMessageA(window, WM_COMMAND, IDM_ONTOPSET, 0);

    MSG msg = {};
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; comparing with > 0 ends the loop on
    // both.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (g_program.accelerators != nullptr &&
            TranslateAcceleratorA(window, g_program.accelerators, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (g_ddeActive) SwitchDdeServer(window);
    UnregisterClassA(kClassName, instance);
    return static_cast<int>(msg.wParam);
}
