#include "viewer/window/paint_wide.h"

#include <usp10.h>

#include <memory>
#include <vector>

#include "common/win/owners.h"
#include "viewer/engine/oem_text.h"
#include "viewer/engine/unicode.h"
#include "viewer/window/wide_clusters.h"

namespace {

// Whether the font selected in `dc` is drawn smoothed (grey or coloured
// edges), as a sample of its letters in a bitmap shows.
bool DrawsSmoothed(HDC dc) {
    TEXTMETRICW tm = {};
    if (!GetTextMetricsW(dc, &tm)) return true;
    const int width = 6 * (tm.tmMaxCharWidth > 0 ? tm.tmMaxCharWidth : 16);
    const int height = tm.tmHeight > 0 ? tm.tmHeight : 16;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const GdiObject<HBITMAP> bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const CreatedDC memory(CreateCompatibleDC(dc));
    if (bitmap.get() == nullptr || memory.get() == nullptr || bits == nullptr) return true;
    {
        const SelectedObject selectedBitmap(memory.get(), bitmap.get());
        const SelectedObject selectedFont(memory.get(), GetCurrentObject(dc, OBJ_FONT));
        SetTextColor(memory.get(), RGB(0, 0, 0));
        SetBkColor(memory.get(), RGB(255, 255, 255));
        RECT all = {0, 0, width, height};
        ExtTextOutW(memory.get(), 0, 0, ETO_OPAQUE, &all, L"Wg@8%e", 6, nullptr);
        GdiFlush();
    }
    const DWORD* p = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height; ++i) {
        const DWORD c = p[i] & 0xFFFFFF;
        if (c != 0 && c != 0xFFFFFF) return true;
    }
    return false;
}

// The font wide text is drawn in: the display font when it is TrueType,
// otherwise a TrueType fixed face of the same cell (height and width, so
// that box drawing joins from cell to cell). A raster face holds only its
// ANSI characters and links to no other font, so Greek, CJK or emoji would
// all show as its default character. Whether it is drawn smoothed is found
// once.
struct WideFont {
    HFONT base = nullptr;
    std::unique_ptr<GdiObject<HFONT>> made;
    bool smoothed = true;
};

const WideFont& FontForWideText(HDC dc) {
    static WideFont cache;
    HFONT base = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    if (base == cache.base) return cache;
    cache.base = base;
    cache.made.reset();
    TEXTMETRICW tm = {};
    if (GetTextMetricsW(dc, &tm) && !(tm.tmPitchAndFamily & TMPF_TRUETYPE)) {
        LOGFONTW lf = {};
        lf.lfHeight = tm.tmHeight;
        lf.lfWidth = tm.tmAveCharWidth;
        lf.lfWeight = tm.tmWeight;
        lf.lfItalic = tm.tmItalic;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        lstrcpyW(lf.lfFaceName, L"Courier New");
        HFONT wide = CreateFontIndirectW(&lf);
        if (wide != nullptr) cache.made.reset(new GdiObject<HFONT>(wide));
    }
    const SelectedObject font(dc, cache.made ? cache.made->get() : base);
    cache.smoothed = DrawsSmoothed(dc);
    return cache;
}

HFONT FontOf(const WideFont& wide) { return wide.made ? wide.made->get() : wide.base; }

// A font for characters past the Basic Multilingual Plane (emoji): the text
// function looks glyphs up one UTF-16 unit at a time and so shows each half
// of a pair as a box; these are shaped by Uniscribe, which reads the font's
// full character map, and drawn by glyph index. Its em is the text's, and
// it is smoothed only when the text is: a face of thin outlines smoothed
// beside unsmoothed text comes out pale grey.
HFONT SupplementaryFont(int em, bool smoothed) {
    static std::unique_ptr<GdiObject<HFONT>> font;
    static int madeEm = -1;
    static bool madeSmoothed = false;
    if (madeEm == em && madeSmoothed == smoothed && font) return font->get();
    madeEm = em;
    madeSmoothed = smoothed;
    LOGFONTW lf = {};
    lf.lfHeight = -em;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = smoothed ? DEFAULT_QUALITY : NONANTIALIASED_QUALITY;
    lstrcpyW(lf.lfFaceName, L"Segoe UI Emoji");
    font.reset(new GdiObject<HFONT>(CreateFontIndirectW(&lf)));
    // Without that face (Wine), the one the test environment installs.
    const CreatedDC probe(CreateCompatibleDC(nullptr));
    if (probe.get() != nullptr && font->get() != nullptr) {
        WCHAR face[LF_FACESIZE] = {};
        {
            const SelectedObject selected(probe.get(), font->get());
            GetTextFaceW(probe.get(), LF_FACESIZE, face);
        }
        if (lstrcmpiW(face, L"Segoe UI Emoji") != 0) {
            font.reset();
            lstrcpyW(lf.lfFaceName, L"Symbola");
            font.reset(new GdiObject<HFONT>(CreateFontIndirectW(&lf)));
        }
    }
    if (font->get() == nullptr) font.reset();
    return font ? font->get() : nullptr;
}

// Draws a pair at x on the text's baseline, clipped to *r.
void DrawPair(HDC dc, const RECT* r, int x, const WCHAR* pair, const TEXTMETRICW& text,
              bool smoothed) {
    HFONT emoji = SupplementaryFont(text.tmHeight - text.tmInternalLeading, smoothed);
    if (emoji == nullptr) return;
    const SelectedObject font(dc, emoji);
    SCRIPT_ITEM items[3];
    int count = 0;
    if (FAILED(ScriptItemize(pair, 2, 2, nullptr, nullptr, items, &count)) || count < 1) return;
    ScriptCache cache;
    WORD glyphs[4], clusters[2];
    SCRIPT_VISATTR attributes[4];
    int glyphCount = 0;
    TEXTMETRICW tm = {};
    GetTextMetricsW(dc, &tm);
    if (SUCCEEDED(ScriptShape(dc, cache.get(), pair, 2, 4, &items[0].a, glyphs, clusters,
                              attributes, &glyphCount)))
        ExtTextOutW(dc, x, r->top + text.tmAscent - tm.tmAscent, ETO_GLYPH_INDEX | ETO_CLIPPED, r,
                    reinterpret_cast<LPCWSTR>(glyphs), static_cast<UINT>(glyphCount), nullptr);
}

}  // namespace

int DrawWideText(HDC dc, int x, const RECT* clip, const unsigned char* utf8, int length, int skip,
                 int charWidth) {
    // A line's text is at most a text buffer long; UTF-16 needs no more units.
    static std::vector<std::uint16_t> units;
    static std::vector<std::int32_t> columns;
    static std::vector<INT> dx;
    static std::vector<Ink> ink;
    const size_t room = static_cast<size_t>(length > 0 ? length : 0) + 1;
    if (units.size() < room) {
        units.resize(room);
        columns.resize(room);
        dx.resize(room);
        ink.resize(room);
    }
    std::int32_t n = WideRow(utf8, length, skip, units.data(), columns.data(),
                             static_cast<std::int32_t>(room));
    const WideFont& wide = FontForWideText(dc);
    const SelectedObject font(dc, FontOf(wide));
    int width = 0;
    if (HasJoiningUnits(units.data(), columns.data(), n)) {
        // Marks over their base: composed where the font can, else centred.
        n = ComposeClusters(dc, units.data(), columns.data(), n);
        for (std::int32_t k = 0; k < n; ++k) {
            const size_t i = static_cast<size_t>(k);
            columns[i] *= charWidth;  // the advances now
            const bool joins = JoiningUnit(units.data(), columns.data(), k);
            ink[i] = joins ? InkOf(dc, units[i]) : Ink{0, -1};
        }
        static_assert(sizeof(INT) == sizeof(std::int32_t), "advances");
        const PlacedRow placed =
            PlaceClusters(units.data(), columns.data(), n, charWidth, ink.data(),
                          reinterpret_cast<std::int32_t*>(dx.data()));
        x += placed.start;
        width = placed.width;
    } else {
        for (std::int32_t k = 0; k < n; ++k) {
            const size_t i = static_cast<size_t>(k);
            dx[i] = columns[i] * charWidth;
            width += dx[i];
        }
    }
    // Pairs are drawn afterwards, by glyph index; one that joins its base
    // (a tag, a variation selector) shows nothing.
    std::vector<int> pairs;  // where the pairs start, and their x
    int at = x;
    for (std::int32_t i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (units[k] >= 0xD800 && units[k] <= 0xDBFF && i + 1 < n && columns[k] > 0) {
            pairs.push_back(i);
            pairs.push_back(at);
        }
        at += dx[k];
    }
    std::vector<WCHAR> saved;
    for (size_t p = 0; p < pairs.size(); p += 2) {
        const size_t k = static_cast<size_t>(pairs[p]);
        saved.push_back(units[k]);
        saved.push_back(units[k + 1]);
    }
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (units[k] >= 0xD800 && units[k] <= 0xDBFF) units[k] = units[k + 1] = ' ';
    }
    static_assert(sizeof(WCHAR) == sizeof(std::uint16_t), "UTF-16 units");
    ExtTextOutW(dc, x, clip->top, ETO_OPAQUE | ETO_CLIPPED, clip,
                reinterpret_cast<const WCHAR*>(units.data()), static_cast<UINT>(n), dx.data());
    if (!pairs.empty()) {
        TEXTMETRICW tm = {};
        GetTextMetricsW(dc, &tm);
        const BackgroundMode transparent(dc, TRANSPARENT);
        for (size_t p = 0; p < pairs.size(); p += 2)
            DrawPair(dc, clip, pairs[p + 1], &saved[p], tm, wide.smoothed);
    }
    return width;
}

int DrawOemText(HDC dc, int x, const RECT* clip, const unsigned char* oem, int count,
                int charWidth) {
    // One cell each: the advances stay as they are from row to row.
    static std::vector<WCHAR> units;
    static std::vector<INT> dx;
    static int dxWidth = -1;
    if (count < 0) count = 0;
    const size_t n = static_cast<size_t>(count);
    if (units.size() < n) units.resize(n);
    if (dx.size() < n || dxWidth != charWidth) {
        dx.assign(n > dx.size() ? n : dx.size(), charWidth);
        dxWidth = charWidth;
    }
    const std::uint16_t* table = OemTextUnits();
    for (size_t i = 0; i < n; ++i) units[i] = table[oem[i]];
    const SelectedObject font(dc, FontOf(FontForWideText(dc)));
    ExtTextOutW(dc, x, clip->top, ETO_OPAQUE | ETO_CLIPPED, clip, units.data(),
                static_cast<UINT>(count), dx.data());
    return count * charWidth;
}

HFONT WideTextFont(HDC dc) { return FontOf(FontForWideText(dc)); }
