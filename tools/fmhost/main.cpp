// FMHOST.EXE: loads a File Manager extension and hosts it (host_options.h
// gives the command line). Exit status: 0 after the window closed, 1 for a
// bad command line, 2 when the library or its FMExtensionProc cannot be had.
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/fmhost/host.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // Skips the program's own name. The C runtime has already split the command line and removed
    // the quotes.
    std::vector<std::string> args(__argv + 1, __argv + __argc);
    std::string error;
    if (!ParseHostOptions(args, &g_host.options, &error)) {
        MessageBoxA(nullptr, (error + "\n\n" + kHostUsage).c_str(), "FMHOST", MB_OK | MB_ICONHAND);
        return 1;
    }
    // Opened before the library is loaded, so that a failed load is logged too. Appending keeps
    // the lines of earlier runs.
    if (!g_host.options.log.empty()) g_host.log = std::fopen(g_host.options.log.c_str(), "ab");

    g_host.library = LoadLibraryA(g_host.options.library.c_str());
    if (g_host.library != nullptr)
        g_host.proc = reinterpret_cast<fm::ExtensionProc>(
            reinterpret_cast<void (*)()>(GetProcAddress(g_host.library, "FMExtensionProc")));
    // Covers both failures: a library that did not load leaves `proc` null, as does one without
    // the export.
    if (g_host.proc == nullptr) {
        HostLog("cannot load %s", g_host.options.library.c_str());
        MessageBoxA(nullptr, ("Cannot load the extension " + g_host.options.library).c_str(),
                    "FMHOST", MB_OK | MB_ICONHAND);
        return 2;
    }

    WNDCLASSA wc = {};
    wc.lpfnWndProc = HostWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, IDM_HOST_EXIT, "E&xit");
    AppendMenuA(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(file), "&File");
    HWND window = CreateWindowExA(0, kHostClass, "File Manager Host", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 640, 300, nullptr, bar, instance,
                                  nullptr);
    if (window == nullptr) return 2;
    // Needs the window, since it appends to that window's menu bar. The result is not needed:
    // after a refusal the host still runs and paints "(not loaded)".
    LoadExtension(window);
    ShowWindow(window, show);
    UpdateWindow(window);
    HostLog("ready");

    MSG msg;
    // Ends on WM_QUIT, which gives 0, and also on an error, which gives -1.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Only after the loop: WM_DESTROY calls the extension once more to unload it, and its code
    // must still be mapped then.
    FreeLibrary(g_host.library);
    if (g_host.log) std::fclose(g_host.log);
    return static_cast<int>(msg.wParam);
}
