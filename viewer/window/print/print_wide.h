// UTF-8 line text on the printer. A printer driver takes its glyphs from the
// selected font alone, without the links that fill the screen's gaps, so
// what the print font lacks (CJK, symbols, emoji) is drawn from a fallback
// face that has it. The print font's characters keep their cells; a
// fallback face's take their own advance, since the driver does not scale
// a face's width (a glyph in cells wider than itself is read back from the
// page with a space after it). Combining marks sit on their base, as on
// screen (wide_clusters.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "common/win/owners.h"
#include "viewer/engine/clusters.h"

class WideLine {
public:
    // `dc` holds the print font; `charWidth` is its cell in device units.
    WideLine(HDC dc, std::int32_t charWidth);
    WideLine(const WideLine&) = delete;
    WideLine& operator=(const WideLine&) = delete;
    void Draw(std::int32_t x, std::int32_t y, const char* utf8, std::int32_t length);
    // The width Draw gives the same text.
    std::int32_t Width(const char* utf8, std::int32_t length);

private:
    // Converts the text, chooses a font for every unit and sets the
    // advances; returns the unit count.
    std::int32_t Lay(const char* utf8, std::int32_t length);
    void LoadFallbacks();
    void ChooseFonts(std::int32_t n);
    void FallbackAdvances(std::int32_t n);
    void PlaceMarks(std::int32_t n);
    WORD PairGlyph(HFONT font, const WCHAR* pair);
    HFONT FontOf(int choice) const;
    std::unique_ptr<GdiObject<HFONT>> MadeFont(const LOGFONTW& lf) const;

    // A unit's font: kBase (the print font), 1 + a fallback's index, kNone
    // (not drawn: a low surrogate, a byte-order mark, a mark no face has);
    // with kPair, a pair drawn by glyph index.
    static constexpr int kBase = 0, kNone = -1, kPair = 0x100;

    HDC dc_;
    std::int32_t charWidth_;
    bool loaded_ = false;
    std::int32_t ascent_ = 0;  // of the print font
    std::vector<std::unique_ptr<GdiObject<HFONT>>> fallbacks_;
    std::vector<std::uint16_t> units_;
    std::vector<std::int32_t> columns_;
    std::vector<INT> advances_;
    std::vector<INT> dx_;      // the advances of the drawing: marks over their base
    std::vector<Ink> ink_;
    std::int32_t start_ = 0;   // where the first unit is drawn
    std::vector<int> choice_;
    std::vector<WORD> glyphs_, pairGlyphs_;
    std::vector<INT> extents_;
};
