// A page with a frozen title, a marked line and a selection, captured from
// the screen and checked by the colours of its rows. The capture is also
// written beside the test program as commands-page.bmp.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_support.h"
#include "support/win_scratch.h"

namespace {

using cmdtest::Click;
using cmdtest::DoubleClick;

COLORREF Inverted(COLORREF c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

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

// Gives the menu colour, which the title rows use, a value of its own for
// as long as it lives: by default it may equal the window colour.
class MenuColour {
public:
    explicit MenuColour(COLORREF colour) : saved_(GetSysColor(COLOR_MENU)) { Set(colour); }
    ~MenuColour() { Set(saved_); }

private:
    static void Set(COLORREF colour) {
        const INT element = COLOR_MENU;
        SetSysColors(1, &element, &colour);
    }
    COLORREF saved_;
};

TEST(Screenshot, TitleMarkedLineAndSelectionShowInTheirColours) {
    const MenuColour title(RGB(200, 220, 240));
    ViewerWindow w(480, 16 * 20);
    ViewerState& s = w.state();
    std::string text;
    for (int i = 0; i < 40; ++i) text += "row " + std::to_string(i) + "\r\n";
    w.Load(winscratch::WriteFile("screenshot.txt", text));

    Click(w, 0);
    Click(w, 1, MK_SHIFT);
    w.Command(IDM_FREEZETITLE);  // two title rows above the page
    ASSERT_EQ(s.titleLines.last, 2);
    DoubleClick(w, 3);           // page row 3 marked
    DoubleClick(w, 6);           // page row 6 marked, inside the selection below
    Click(w, 5);
    Click(w, 7, MK_SHIFT);       // page rows 5 to 7 selected
    w.Settle();

    const Capture shot(w.hwnd());
    shot.Save(winscratch::ProgramDir() + "\\commands-page.bmp");
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF menu = GetSysColor(COLOR_MENU);
    ASSERT_NE(menu, window) << "the title must differ from the page";
    const int h = s.lineHeight;
    const int x = s.clientWidth - 5;
    // Screen rows: 0-1 title, then page rows 0, 1, ...
    const std::vector<COLORREF> expected = {
        menu, menu,                                  // the frozen title
        window, window, window,                      // page rows 0-2
        s.highlightBack,                             // page row 3: marked
        window,                                      // page row 4
        Inverted(window),                            // page row 5: selected
        Inverted(s.highlightBack),                   // page row 6: marked and selected
        Inverted(window),                            // page row 7: selected
        window,                                      // page row 8
    };
    for (size_t row = 0; row < expected.size(); ++row) {
        const int y = static_cast<int>(row) * h + h / 2;
        EXPECT_EQ(shot.At(x, y), expected[row]) << "screen row " << row;
        EXPECT_EQ(shot.At(x, static_cast<int>(row) * h), expected[row]) << "top of row " << row;
        EXPECT_EQ(shot.At(x, static_cast<int>(row) * h + h - 1), expected[row])
            << "bottom of row " << row;
    }
    // The title's text is drawn: some pixel of its first row differs from
    // its background.
    bool ink = false;
    for (int px = 0; px < 6 * s.charWidth && !ink; ++px)
        for (int py = 0; py < h && !ink; ++py) ink = shot.At(px, py) != menu;
    EXPECT_TRUE(ink);
}

}  // namespace
