/*
 * Copies a window's client pixels once, in the constructor, into a vector that At and Save read
 * from then on, so later changes to the window don't show. Rows are kept top first without
 * padding, which lets At index by y * width + x and Save write the vector as it stands.
 */
#include "support/capture.h"

#include <cstdio>
#include <cstring>

namespace wintest {

Capture::Capture(HWND window) {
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
    // GDI may still hold the blit in its batch; the bits are read directly below, so it has to be
    // carried out first.
    GdiFlush();
    std::memcpy(pixels_.data(), bits, pixels_.size() * 4);
    // Opaque: what GDI leaves in the fourth byte is no alpha.
    for (DWORD& p : pixels_) p |= 0xFF000000u;
    // A bitmap can't be deleted while it is selected into a DC.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
}

void Capture::Save(const std::string& path) const {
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
    // 14 + 40 = 54: the pixels follow the two headers directly.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + size;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(&file, sizeof file, 1, f);
    std::fwrite(&info, sizeof info, 1, f);
    std::fwrite(pixels_.data(), 1, size, f);
    std::fclose(f);
}

}  // namespace wintest
