#include "viewer/window/paint_wide.h"

#include <usp10.h>

#include <memory>
#include <vector>

#include "common/win/owners.h"
#include "viewer/engine/unicode.h"

namespace {

// The font wide text is drawn in: the display font when it is TrueType,
// otherwise a TrueType fixed face of the same cell height. A raster face
// holds only its ANSI characters and links to no other font, so Greek, CJK
// or emoji would all show as its default character.
struct WideFont {
    HFONT base = nullptr;
    std::unique_ptr<GdiObject<HFONT>> made;
};

HFONT FontForWideText(HDC dc) {
    static WideFont cache;
    HFONT base = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    if (base == cache.base) return cache.made ? cache.made->get() : base;
    cache.base = base;
    cache.made.reset();
    TEXTMETRICW tm = {};
    if (!GetTextMetricsW(dc, &tm) || (tm.tmPitchAndFamily & TMPF_TRUETYPE)) return base;
    LOGFONTW lf = {};
    lf.lfHeight = tm.tmHeight;
    lf.lfWeight = tm.tmWeight;
    lf.lfItalic = tm.tmItalic;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpyW(lf.lfFaceName, L"Courier New");
    HFONT wide = CreateFontIndirectW(&lf);
    if (wide == nullptr) return base;
    cache.made.reset(new GdiObject<HFONT>(wide));
    return wide;
}

// A font for characters past the Basic Multilingual Plane (emoji): the text
// function looks glyphs up one UTF-16 unit at a time and so shows each half
// of a pair as a box; these are shaped by Uniscribe, which reads the font's
// full character map, and drawn by glyph index.
HFONT SupplementaryFont(int height) {
    static std::unique_ptr<GdiObject<HFONT>> font;
    static int madeHeight = -1;
    if (madeHeight == height && font) return font->get();
    madeHeight = height;
    LOGFONTW lf = {};
    lf.lfHeight = height;
    lf.lfCharSet = DEFAULT_CHARSET;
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

void DrawPair(HDC dc, const RECT* r, int x, const WCHAR* pair, int height) {
    HFONT emoji = SupplementaryFont(height);
    if (emoji == nullptr) return;
    const SelectedObject font(dc, emoji);
    SCRIPT_ITEM items[3];
    int count = 0;
    if (FAILED(ScriptItemize(pair, 2, 2, nullptr, nullptr, items, &count)) || count < 1) return;
    ScriptCache cache;
    WORD glyphs[4], clusters[2];
    SCRIPT_VISATTR attributes[4];
    int glyphCount = 0;
    if (SUCCEEDED(ScriptShape(dc, cache.get(), pair, 2, 4, &items[0].a, glyphs, clusters,
                              attributes, &glyphCount)))
        ExtTextOutW(dc, x, r->top, ETO_GLYPH_INDEX | ETO_CLIPPED, r,
                    reinterpret_cast<LPCWSTR>(glyphs), static_cast<UINT>(glyphCount), nullptr);
}

}  // namespace

int DrawWideText(HDC dc, int x, const RECT* r, const unsigned char* utf8, int length, int skip,
                 int charWidth) {
    // A line's text is at most a text buffer long; UTF-16 needs no more units.
    static std::vector<std::uint16_t> units;
    static std::vector<std::int32_t> columns;
    static std::vector<INT> dx;
    const size_t room = static_cast<size_t>(length > 0 ? length : 0) + 1;
    if (units.size() < room) {
        units.resize(room);
        columns.resize(room);
        dx.resize(room);
    }
    const std::int32_t n = WideRow(utf8, length, skip, units.data(), columns.data(),
                                   static_cast<std::int32_t>(room));
    int width = 0;
    std::vector<int> pairs;  // where the pairs start, drawn afterwards
    for (std::int32_t i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        dx[k] = columns[k] * charWidth;
        if (units[k] >= 0xD800 && units[k] <= 0xDBFF && i + 1 < n) {
            pairs.push_back(i);
            pairs.push_back(x + width);
        }
        width += dx[k];
    }
    std::vector<WCHAR> saved;
    for (size_t p = 0; p < pairs.size(); p += 2) {
        const size_t k = static_cast<size_t>(pairs[p]);
        saved.push_back(units[k]);
        saved.push_back(units[k + 1]);
        units[k] = units[k + 1] = ' ';
    }
    static_assert(sizeof(WCHAR) == sizeof(std::uint16_t), "UTF-16 units");
    const SelectedObject font(dc, FontForWideText(dc));
    ExtTextOutW(dc, x, r->top, ETO_OPAQUE | ETO_CLIPPED, r,
                reinterpret_cast<const WCHAR*>(units.data()), static_cast<UINT>(n), dx.data());
    if (!pairs.empty()) {
        TEXTMETRICW tm = {};
        GetTextMetricsW(dc, &tm);
        const BackgroundMode transparent(dc, TRANSPARENT);
        for (size_t p = 0; p < pairs.size(); p += 2)
            DrawPair(dc, r, pairs[p + 1], &saved[p], tm.tmHeight);
    }
    return width;
}
