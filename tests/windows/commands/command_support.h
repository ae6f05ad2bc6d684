// What the command tests need beside the viewer fixture: the beeps the
// viewer made, the dialogs and message boxes it opened (answered at once),
// mouse messages aimed at page rows, and a second process.
#pragma once

#include <windows.h>

#include <string>
#include <cstdio>
#include <cstring>
#include <vector>

#include "support/dialog_watch.h"
#include "support/viewer_fixture.h"

namespace cmdtest {

using wintest::BeepLog;
using wintest::SeenDialog;
// Answers every dialog and message box with a click on its button.
using DialogAnswerer = wintest::DialogWatch;

// The mouse position in the middle of page row `row` (0 = the top line,
// under the title band), `x` pixels from the left.
LPARAM RowPoint(const ViewerState& s, int row, int x = 20);
void Press(ViewerWindow& w, UINT message, int row, WPARAM keys = 0);
// Button down and up on a row.
void Click(ViewerWindow& w, int row, WPARAM keys = 0);
// What a double click sends: down, up, double click, up.
void DoubleClick(ViewerWindow& w, int row);

// Starts a program of the test folder with `arguments`, pumps messages until
// it ends and returns its exit code (-1 when it could not start or ran over
// 20 s).
int RunBeside(const std::string& program, const std::string& arguments);

// The client area copied from the screen into a 32-bit bitmap.
class Capture {
public:
    explicit Capture(HWND window) {
        RECT r;
        GetClientRect(window, &r);
        width_ = r.right;
        height_ = r.bottom;
        pixels_.resize(static_cast<size_t>(width_) * height_);
        HDC screen = GetDC(window);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
        GdiFlush();
        std::memcpy(pixels_.data(), bits, pixels_.size() * 4);
        // Opaque: what GDI leaves in the fourth byte is no alpha.
        for (DWORD& p : pixels_) p |= 0xFF000000u;
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, screen);
    }
    COLORREF At(int x, int y) const {
        const DWORD p = pixels_[static_cast<size_t>(y) * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    void Save(const std::string& path) const {
        BITMAPFILEHEADER file = {};
        BITMAPINFOHEADER info = {};
        info.biSize = sizeof info;
        info.biWidth = width_;
        info.biHeight = -height_;
        info.biPlanes = 1;
        info.biBitCount = 32;
        info.biCompression = BI_RGB;
        const DWORD size = static_cast<DWORD>(pixels_.size() * 4);
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof info;
        file.bfSize = file.bfOffBits + size;
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr) return;
        std::fwrite(&file, sizeof file, 1, f);
        std::fwrite(&info, sizeof info, 1, f);
        std::fwrite(pixels_.data(), 1, size, f);
        std::fclose(f);
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<DWORD> pixels_;
};

}  // namespace cmdtest
