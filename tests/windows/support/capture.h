// The client area of a window copied from the screen into a 32-bit
// bitmap: pixels to read, and a BMP file to look at.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wintest {

class Capture {
public:
    explicit Capture(HWND window);
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF At(int x, int y) const {
        const DWORD p = pixels_[static_cast<size_t>(y) * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    void Save(const std::string& path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<DWORD> pixels_;
};

}  // namespace wintest
