// The host's window: a menu bar with "File" and the extension's menu, and
// a client area that lists the library and the selection.
#include <string>

#include "tools/fmhost/host.h"

namespace {

void OnPaint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    std::string lines[3] = {"Extension: " + g_host.options.library,
                            "Menu: " + std::string(g_host.extensionMenu ? g_host.menuName
                                                                        : "(not loaded)"),
                            "Selected:"};
    int y = 8;
    for (const std::string& line : lines) {
        TextOutA(dc, 8, y, line.c_str(), static_cast<int>(line.size()));
        y += 18;
    }
    if (g_host.options.selection.empty()) TextOutA(dc, 24, y, "(nothing)", 9);
    for (const std::string& path : g_host.options.selection) {
        TextOutA(dc, 24, y, path.c_str(), static_cast<int>(path.size()));
        y += 18;
    }
    EndPaint(window, &ps);
}

// WM_COMMAND: wParam's low word the command; the extension's items are
// numbered from the delta (items 1 to 99).
void OnCommand(HWND window, UINT id) {
    const UINT delta = g_host.options.delta;
    if (id == IDM_HOST_EXIT) {
        DestroyWindow(window);
    } else if (g_host.extensionMenu != nullptr && id >= delta + fm::kFirstItem &&
               id <= delta + fm::kLastItem) {
        RunExtensionItem(window, id - delta);
    }
}

}  // namespace

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_INITMENUPOPUP:  // wParam: the menu that opens
        if (reinterpret_cast<HMENU>(wParam) == g_host.extensionMenu && g_host.extensionMenu)
            InitExtensionMenu(window);
        return 0;
    case WMU_OPENMENU:
        return InitExtensionMenu(window);
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam));
        return 0;
    case fm::kGetFileSelA:
        return AnswerGetFileSel(wParam, lParam);
    case WM_DESTROY:
        UnloadExtension(window);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
