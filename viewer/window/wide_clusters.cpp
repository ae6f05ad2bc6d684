#include "viewer/window/wide_clusters.h"

namespace {

bool IsSurrogate(std::uint16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

bool FontHas(HDC dc, WCHAR c) {
    WORD glyph = 0xFFFF;
    return GetGlyphIndicesW(dc, &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
           glyph != 0xFFFF;
}

// A cluster no longer than this is composed; longer ones are drawn as they are.
constexpr int kComposedMost = 8;

}  // namespace

bool HasJoiningUnits(const std::uint16_t* units, const std::int32_t* columns, std::int32_t n) {
    for (std::int32_t k = 0; k < n; ++k)
        if (JoiningUnit(units, columns, k)) return true;
    return false;
}

std::int32_t ComposeClusters(HDC dc, std::uint16_t* units, std::int32_t* columns, std::int32_t n) {
    static_assert(sizeof(WCHAR) == sizeof(std::uint16_t), "UTF-16 units");
    std::int32_t out = 0;
    for (std::int32_t k = 0; k < n;) {
        std::int32_t end = k + 1;
        bool plane = !IsSurrogate(units[k]);  // pairs are left as they are
        while (end < n && columns[end] == 0) {
            if (IsSurrogate(units[end])) plane = false;
            ++end;
        }
        const std::int32_t length = end - k;
        WCHAR composed[kComposedMost];
        int m = 0;
        if (plane && length >= 2 && length <= kComposedMost)
            m = NormalizeString(NormalizationC, reinterpret_cast<const WCHAR*>(units + k), length,
                                composed, kComposedMost);
        // When the font lacks the base too, another face draws the cluster
        // (the system's font links, a printer's fallback): one character
        // draws better there than its pieces.
        if (m > 0 && m < length && (FontHas(dc, composed[0]) || !FontHas(dc, units[k]))) {
            for (int j = 0; j < m; ++j) {
                units[out + j] = composed[j];
                columns[out + j] = j == 0 ? columns[k] : 0;
            }
            out += m;
        } else {
            for (std::int32_t j = k; j < end; ++j, ++out) {
                units[out] = units[j];
                columns[out] = columns[j];
            }
        }
        k = end;
    }
    return out;
}

Ink InkOf(HDC dc, std::uint16_t unit) {
    ABC abc = {};
    if (IsSurrogate(unit) || !FontHas(dc, unit) || !GetCharABCWidthsW(dc, unit, unit, &abc))
        return Ink{0, -1};
    return Ink{abc.abcA, static_cast<std::int32_t>(abc.abcB)};
}
