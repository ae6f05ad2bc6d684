// Drives the real viewer window inside the test process: registers the
// class, creates the main window at a chosen client size, loads files, sends
// and posts messages and pumps the queue until it is empty.
#pragma once

#include <windows.h>

#include <string>

#include "viewer/settings/options.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

class ViewerWindow {
public:
    // Client area of `width` x `height` pixels. Display options are reset to
    // their defaults before the window is created, then `setup` may change them.
    ViewerWindow(int width = 640, int height = 480);
    ~ViewerWindow();
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;

    HWND hwnd() const { return window_; }
    ViewerState& state() const { return g_viewer; }

    // Loads `path` (UTF-8) as WMU_LOADFILE does and waits until the page is built.
    void Load(const std::string& path);
    // Sends WM_KEYDOWN for `key` (with Ctrl held when asked) and settles.
    void Key(WPARAM key, bool ctrl = false);
    void Command(int id);
    void Post(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
    // Resizes the client area and settles.
    void ResizeClient(int width, int height);
    // Pumps until the queue stays empty; paints pending updates.
    void Settle();

    // Offset of the top line and of line `current + k`.
    FileOffset TopOffset() const;
    FileOffset LineOffset(int k) const;
    std::string LineText(int k) const;

    // The colour of the pixel at client (x, y), read from the screen.
    COLORREF Pixel(int x, int y) const;

private:
    HWND window_ = nullptr;
};

// Restores the default display and print options (tests change them).
void ResetOptions();
