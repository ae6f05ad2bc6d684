/*
 * Drives a real viewer window from a test and reads back what it shows. The constructor sets the
 * wanted size in the display options, creates the window and corrects its client area; the input
 * methods then deliver a message and call Settle, so its effects are complete when they return.
 * The line getters read the global viewer state and Pixel reads the screen. The destructor resets
 * the global options, so options for a window must be set before it is constructed.
 */
#include "support/viewer_fixture.h"

#include "support/pump.h"
#include "viewer/settings/recent_files.h"

namespace {

// A window class can be registered only once per process, while tests create many windows.
bool g_classRegistered = false;

}  // namespace

void ResetOptions() {
    g_displayOptions = DefaultDisplayOptions();
    g_printOptions = DefaultPrintOptions();
    g_recentFiles = RecentFiles{};
}

ViewerWindow::ViewerWindow(int width, int height) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    g_program.instance = instance;
    g_program.waitCursor = LoadCursorA(nullptr, IDC_WAIT);
    if (!g_classRegistered) g_classRegistered = RegisterViewerClass(instance);
    RECT r = {0, 0, width, height};
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN;
    // This allows for the frame and menu but not for scroll bars, so ResizeClient below has to
    // correct the size.
    AdjustWindowRectEx(&r, style, TRUE, 0);
    g_displayOptions.windowLeft = 10;
    g_displayOptions.windowTop = 10;
    g_displayOptions.windowWidth = r.right - r.left;
    g_displayOptions.windowHeight = r.bottom - r.top;
    window_ = CreateViewerWindow(instance);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    Settle();
    ResizeClient(width, height);
}

ViewerWindow::~ViewerWindow() {
    if (IsWindow(window_)) DestroyWindow(window_);
    // Drop the WM_QUIT that the window's destruction posted.
    MSG msg;
    // Messages are removed without being dispatched; a leftover WM_QUIT would end the next message
    // loop in this thread.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ResetOptions();
}

void ViewerWindow::Settle() {
    // Handling or painting may post more messages, so rounds go on until one finds the queue
    // empty, 50 at most.
    for (int round = 0; round < 50; ++round) {
        MSG msg;
        bool any = false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            // Dropped so that a test can close the window and go on.
            if (msg.message == WM_QUIT) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (IsWindow(window_)) UpdateWindow(window_);
        if (!any) break;
    }
}

void ViewerWindow::Load(const std::string& path) {
    // The message carries only a pointer; static storage keeps it valid after this call, until the
    // next Load overwrites it. Paths are cut to kPathSize - 1 characters.
    static char buffer[kPathSize];
    lstrcpynA(buffer, path.c_str(), kPathSize);
    SendMessageA(window_, WMU_LOADFILE, 0, reinterpret_cast<LPARAM>(buffer));
    Settle();
}

void ViewerWindow::Key(WPARAM key, bool ctrl) {
    BYTE keys[256];
    GetKeyboardState(keys);
    BYTE saved = keys[VK_CONTROL];
    // The high bit means the key is down. The state stays set through Settle, so messages posted
    // by the key handler see it too.
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageA(window_, WM_KEYDOWN, key, 1);
    Settle();
    keys[VK_CONTROL] = saved;
    SetKeyboardState(keys);
}

void ViewerWindow::Command(int id) {
    SendMessageA(window_, WM_COMMAND, static_cast<WPARAM>(id), 0);
    Settle();
}

void ViewerWindow::Post(UINT message, WPARAM wParam, LPARAM lParam) {
    // Goes through the queue, so TranslateMessage sees it, unlike a message passed to Send.
    PostMessageA(window_, message, wParam, lParam);
    Settle();
}

LRESULT ViewerWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT r = SendMessageA(window_, message, wParam, lParam);
    Settle();
    return r;
}

void ViewerWindow::ResizeClient(int width, int height) {
    RECT client, outer;
    GetClientRect(window_, &client);
    GetWindowRect(window_, &outer);
    // The client rectangle starts at 0, so its right edge is its width. With an outer width of 416
    // and a client width of 383, dw is 33, and a wanted width of 400 asks for 433.
    int dw = (outer.right - outer.left) - client.right;
    int dh = (outer.bottom - outer.top) - client.bottom;
    SetWindowPos(window_, nullptr, 0, 0, width + dw, height + dh, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
    // Scroll bars appearing or going change the client area: try once more.
    GetClientRect(window_, &client);
    if (client.right != width || client.bottom != height) {
        GetWindowRect(window_, &outer);
        dw = (outer.right - outer.left) - client.right;
        dh = (outer.bottom - outer.top) - client.bottom;
        SetWindowPos(window_, nullptr, 0, 0, width + dw, height + dh, SWP_NOMOVE | SWP_NOZORDER);
        Settle();
    }
}

FileOffset ViewerWindow::TopOffset() const { return LineOffset(0); }

FileOffset ViewerWindow::LineOffset(int k) const {
    const LineTable& t = g_viewer.lines;
    // Lines count from the table's current entry, 0 being the top one; the caller must keep k
    // within the table.
    return t.entries[t.current + k].offset;
}

std::string ViewerWindow::LineText(int k) const {
    const LineTable& t = g_viewer.lines;
    const LineEntry& e = t.entries[t.current + k];
    if (e.length <= 0) return std::string();
    // The length bounds the copy, so the text needs no terminator.
    return std::string(reinterpret_cast<const char*>(g_viewer.text.data + e.textOffset),
                       static_cast<size_t>(e.length));
}

COLORREF ViewerWindow::Pixel(int x, int y) const {
    HDC dc = GetDC(window_);
    // Coordinates are relative to the client area; a point outside the clipping region gives
    // CLR_INVALID.
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window_, dc);
    return c;
}
