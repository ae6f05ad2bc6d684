/*
 * Turns pixels into one-bit ink cells and measures them. A cell comes from a window capture
 * (FromCapture) or from a memory bitmap (Rendered, which Drawn calls with a callback that draws
 * text). Part and Without derive further cells, and the other functions reduce cells to a number
 * or a yes or no. Ink is stored row by row, so two cells compared by index need the same width.
 */
#include "support/glyph_cells.h"

namespace glyphcells {

int Cell::Count() const {
    int n = 0;
    for (bool b : ink) n += b ? 1 : 0;
    return n;
}

// The comparison is exact, so a smoothed edge pixel counts as ink too. The rectangle must lie
// inside the capture, since At checks no bounds.
Cell FromCapture(const wintest::Capture& shot, int x, int y, int width, int height,
                 COLORREF back) {
    Cell c;
    c.width = width;
    c.height = height;
    c.ink.resize(static_cast<size_t>(width) * height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            c.ink[static_cast<size_t>(j) * width + i] = shot.At(x + i, y + j) != back;
    return c;
}

Cell Rendered(int width, int height, const std::function<void(HDC)>& draw) {
    Cell c;
    c.width = width;
    c.height = height;
    c.ink.resize(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    SetTextColor(memory, RGB(0, 0, 0));
    SetBkColor(memory, RGB(255, 255, 255));
    RECT all = {0, 0, width, height};
    // A new DIB section is zeroed, that is black, and would read as ink all over.
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    draw(memory);
    GdiFlush();
    const DWORD* p = static_cast<const DWORD*>(bits);
    // The fourth byte is masked off because it holds no colour; a shade short of pure white is
    // ink.
    for (size_t i = 0; i < c.ink.size(); ++i) c.ink[i] = (p[i] & 0xFFFFFF) != 0xFFFFFF;
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return c;
}

// Pixels past the right or bottom edge of `c` come out blank; x and y must not be negative.
Cell Part(const Cell& c, int x, int y, int width, int height) {
    Cell part;
    part.width = width;
    part.height = height;
    part.ink.resize(static_cast<size_t>(width) * height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            part.ink[static_cast<size_t>(j) * width + i] =
                x + i < c.width && y + j < c.height && c.At(x + i, y + j);
    return part;
}

Cell Drawn(HFONT font, const std::wstring& text, int width, int height, bool ansi) {
    return Rendered(width, height, [&](HDC dc) {
        HGDIOBJ old = SelectObject(dc, font);
        RECT all = {0, 0, width, height};
        // The advance is the cell width whatever the font says: at width 8, unit 0 starts at x = 0
        // and unit 1 at x = 8, where the clip ends.
        std::vector<INT> dx(text.size(), width);
        if (ansi) {
            std::string narrow;
            // Keeps the low byte only: U+00C4 goes out as byte C4, read in the font's character
            // set.
            for (wchar_t ch : text) narrow += static_cast<char>(ch);
            ExtTextOutA(dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &all, narrow.data(),
                        static_cast<UINT>(narrow.size()), dx.data());
        } else {
            ExtTextOutW(dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &all, text.data(),
                        static_cast<UINT>(text.size()), dx.data());
        }
        SelectObject(dc, old);
    });
}

// 10 and 8 pixels of ink with 6 shared give 6 / 12 = 0.5.
double Overlap(const Cell& a, const Cell& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.ink.size() && i < b.ink.size(); ++i) {
        both += a.ink[i] && b.ink[i];
        either += a.ink[i] || b.ink[i];
    }
    return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

bool VerticalThrough(const Cell& c) {
    for (int x = 0; x < c.width; ++x) {
        int run = 0, longest = 0;
        for (int y = 0; y < c.height; ++y) {
            run = c.At(x, y) ? run + 1 : 0;
            if (run > longest) longest = run;
        }
        // In a cell 16 high an unbroken run of 14 is enough.
        if (longest >= c.height - 2) return true;
    }
    return false;
}

bool HorizontalThrough(const Cell& c) {
    for (int y = 0; y < c.height; ++y) {
        int run = 0, longest = 0;
        for (int x = 0; x < c.width; ++x) {
            run = c.At(x, y) ? run + 1 : 0;
            if (run > longest) longest = run;
        }
        // No slack here: a gap at either edge would break the join with the next cell.
        if (longest >= c.width) return true;
    }
    return false;
}

// With odd sizes the right and lower quarters take the extra column or row: width 9 splits into
// 0-3 and 4-8. A cell without area fails in the loop, before the division.
bool Covers(const Cell& c, double least, double most) {
    const int hw = c.width / 2, hh = c.height / 2;
    for (int q = 0; q < 4; ++q) {
        bool any = false;
        for (int y = (q / 2) * hh; y < (q / 2 ? c.height : hh) && !any; ++y)
            for (int x = (q % 2) * hw; x < (q % 2 ? c.width : hw) && !any; ++x) any = c.At(x, y);
        if (!any) return false;
    }
    const double share = static_cast<double>(c.Count()) / (c.width * c.height);
    return share >= least && share <= most;
}

Cell Without(const Cell& a, const Cell& b) {
    Cell c = a;
    for (size_t i = 0; i < c.ink.size() && i < b.ink.size(); ++i) c.ink[i] = a.ink[i] && !b.ink[i];
    return c;
}

// One pixel in column 3 and one in column 4 give 3.5.
double InkCentreX(const Cell& c) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.At(x, y)) {
                sum += x;
                ++n;
            }
    return n == 0 ? -1 : sum / n;
}

}  // namespace glyphcells
