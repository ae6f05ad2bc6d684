#include "viewer/window/print/print_wide.h"

#include <usp10.h>

#include <algorithm>

#include "viewer/engine/unicode.h"
#include "viewer/window/wide_clusters.h"

namespace {

// Faces with the characters a fixed print font lacks, tried in order; one
// that the system replaces by another face is left out. DejaVu comes before
// Symbola: Symbola's glyphs past the Basic Multilingual Plane have no
// PostScript names, and Wine's printer driver then draws nothing.
const wchar_t* const kFallbackFaces[] = {
    L"WenQuanYi Micro Hei Mono", L"DejaVu Sans Mono", L"DejaVu Sans", L"Symbola",
    L"MS Gothic", L"SimSun", L"Segoe UI Symbol", L"Segoe UI Emoji"};

bool IsHighSurrogate(std::uint16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(std::uint16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

constexpr std::uint16_t kByteOrderMark = 0xFEFF;

// The text alignment of a device context until the owner goes.
class TextAlign {
public:
    TextAlign(HDC dc, UINT align) : dc_(dc), previous_(SetTextAlign(dc, align)) {}
    TextAlign(const TextAlign&) = delete;
    TextAlign& operator=(const TextAlign&) = delete;
    ~TextAlign() {
        if (previous_ != GDI_ERROR) SetTextAlign(dc_, previous_);
    }

private:
    HDC dc_;
    UINT previous_;
};

const WCHAR* Wide(const std::uint16_t* units) {
    static_assert(sizeof(WCHAR) == sizeof(std::uint16_t), "UTF-16 units");
    return reinterpret_cast<const WCHAR*>(units);
}

}  // namespace

WideLine::WideLine(HDC dc, std::int32_t charWidth)
    : dc_(dc), charWidth_(charWidth > 0 ? charWidth : 1) {}

// Made at the first Unicode line: a job of ANSI text never touches them.
void WideLine::LoadFallbacks() {
    loaded_ = true;
    HDC dc = dc_;
    TEXTMETRICW tm = {};
    if (GetTextMetricsW(dc, &tm)) ascent_ = tm.tmAscent;
    LOGFONTW base = {};
    if (GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof base, &base) == 0) return;
    for (const wchar_t* face : kFallbackFaces) {
        LOGFONTW lf = base;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfWidth = 0;
        lf.lfPitchAndFamily = DEFAULT_PITCH;
        lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
        if (std::unique_ptr<GdiObject<HFONT>> font = MadeFont(lf))
            fallbacks_.push_back(std::move(font));
    }
}

// The font for `lf`, or none when the system would give another face.
std::unique_ptr<GdiObject<HFONT>> WideLine::MadeFont(const LOGFONTW& lf) const {
    std::unique_ptr<GdiObject<HFONT>> font(new GdiObject<HFONT>(CreateFontIndirectW(&lf)));
    if (font->get() == nullptr) return nullptr;
    WCHAR got[LF_FACESIZE] = {};
    {
        const SelectedObject selected(dc_, font->get());
        GetTextFaceW(dc_, LF_FACESIZE, got);
    }
    if (lstrcmpiW(got, lf.lfFaceName) != 0) return nullptr;
    return font;
}

std::int32_t WideLine::Lay(const char* utf8, std::int32_t length) {
    if (length <= 0) return 0;
    if (!loaded_) LoadFallbacks();
    // UTF-16 never takes more units than UTF-8 takes bytes.
    const size_t room = static_cast<size_t>(length);
    if (units_.size() < room) {
        units_.resize(room);
        columns_.resize(room);
        advances_.resize(room);
        dx_.resize(room);
        ink_.resize(room);
        choice_.resize(room);
        glyphs_.resize(room);
        pairGlyphs_.resize(room);
        extents_.resize(room);
    }
    std::int32_t n = WideRow(reinterpret_cast<const unsigned char*>(utf8), length, 0,
                             units_.data(), columns_.data(), static_cast<std::int32_t>(room));
    const bool joined = HasJoiningUnits(units_.data(), columns_.data(), n);
    if (joined) n = ComposeClusters(dc_, units_.data(), columns_.data(), n);
    for (std::int32_t k = 0; k < n; ++k)
        advances_[static_cast<size_t>(k)] = columns_[static_cast<size_t>(k)] * charWidth_;
    ChooseFonts(n);
    FallbackAdvances(n);
    start_ = 0;
    std::copy(advances_.begin(), advances_.begin() + n, dx_.begin());
    if (joined) PlaceMarks(n);
    return n;
}

// A mark takes no room, whatever its face's advance, and is centred over
// its base as that base is drawn.
void WideLine::PlaceMarks(std::int32_t n) {
    for (std::int32_t k = 0; k < n; ++k) {
        const size_t i = static_cast<size_t>(k);
        ink_[i] = Ink{0, -1};
        if (!JoiningUnit(units_.data(), columns_.data(), k)) continue;
        advances_[i] = 0;
        const int c = choice_[i];
        if (c == kNone || (c & kPair)) continue;
        const SelectedObject selected(dc_, FontOf(c));
        ink_[i] = InkOf(dc_, units_[i]);
    }
    static_assert(sizeof(INT) == sizeof(std::int32_t), "advances");
    start_ = PlaceClusters(units_.data(), reinterpret_cast<const std::int32_t*>(advances_.data()),
                           n, charWidth_, ink_.data(), reinterpret_cast<std::int32_t*>(dx_.data()))
                 .start;
}

HFONT WideLine::FontOf(int choice) const {
    const int f = choice & 0xFF;
    return f == kBase ? static_cast<HFONT>(GetCurrentObject(dc_, OBJ_FONT))
                      : fallbacks_[static_cast<size_t>(f - 1)]->get();
}

// The glyph of a pair in `font`, or 0 when the font has none. The text
// functions look a pair up one unit at a time; Uniscribe reads the font's
// full character map.
WORD WideLine::PairGlyph(HFONT font, const WCHAR* pair) {
    const SelectedObject selected(dc_, font);
    SCRIPT_ITEM items[3];
    int count = 0;
    if (FAILED(ScriptItemize(pair, 2, 2, nullptr, nullptr, items, &count)) || count < 1) return 0;
    ScriptCache cache;
    WORD glyphs[4], clusters[2];
    SCRIPT_VISATTR attributes[4];
    int made = 0;
    const HRESULT shaped = ScriptShape(dc_, cache.get(), pair, 2, 4, &items[0].a, glyphs, clusters,
                                       attributes, &made);
    SCRIPT_FONTPROPERTIES props = {};
    props.cBytes = sizeof props;
    const bool known = SUCCEEDED(ScriptGetFontProperties(dc_, cache.get(), &props));
    if (FAILED(shaped) || made != 1 || (known && glyphs[0] == props.wgDefault)) return 0;
    return glyphs[0];
}

// The first face with a glyph, the print font first.
void WideLine::ChooseFonts(std::int32_t n) {
    const size_t count = static_cast<size_t>(n);
    std::fill(choice_.begin(), choice_.begin() + n, kNone);
    // Font by font, the units still without a glyph.
    const int fonts = 1 + static_cast<int>(fallbacks_.size());
    size_t left = count;
    for (int f = kBase; f < fonts && left > 0; ++f) {
        const HFONT font = FontOf(f);
        {
            const SelectedObject selected(dc_, font);
            if (GetGlyphIndicesW(dc_, Wide(units_.data()), n, glyphs_.data(),
                                 GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
                continue;
        }
        for (size_t k = 0; k < count; ++k) {
            if (choice_[k] != kNone) continue;
            const std::uint16_t u = units_[k];
            if (IsHighSurrogate(u) && k + 1 < count && IsLowSurrogate(units_[k + 1])) {
                const WORD g = PairGlyph(font, Wide(&units_[k]));
                if (g != 0) {
                    choice_[k] = kPair | f;
                    pairGlyphs_[k] = g;
                    --left;
                }
                ++k;  // the low half goes with it
                continue;
            }
            if (glyphs_[k] != 0xFFFF) {
                choice_[k] = f;
                --left;
            }
        }
    }
    // What no font has: the print font's missing sign, unless it takes no
    // room, where a sign would cover the next character. A byte-order mark
    // is never drawn: some faces give it a visible glyph.
    for (size_t k = 0; k < count; ++k) {
        if (units_[k] == kByteOrderMark) choice_[k] = kNone;
        if (choice_[k] != kNone || IsLowSurrogate(units_[k])) continue;
        if (columns_[k] > 0) choice_[k] = kBase;
    }
}

// A fallback face's characters advance as the face lays them out.
void WideLine::FallbackAdvances(std::int32_t n) {
    for (std::int32_t k = 0; k < n;) {
        const size_t i = static_cast<size_t>(k);
        const int c = choice_[i];
        if (c == kNone || (c & 0xFF) == kBase) {
            ++k;
            continue;
        }
        const SelectedObject selected(dc_, FontOf(c));
        if (c & kPair) {
            INT width = 0;
            if (GetCharWidthI(dc_, pairGlyphs_[i], 1, nullptr, &width)) advances_[i] = width;
            advances_[i + 1] = 0;
            k += 2;
            continue;
        }
        std::int32_t end = k + 1;
        while (end < n && choice_[static_cast<size_t>(end)] == c) ++end;
        const int count = end - k;
        SIZE size = {};
        INT* extents = &extents_[i];  // to the end of each character
        if (GetTextExtentExPointW(dc_, Wide(&units_[i]), count, 0, nullptr, extents, &size)) {
            INT* advances = &advances_[i];
            for (int j = 0; j < count; ++j) advances[j] = extents[j] - (j > 0 ? extents[j - 1] : 0);
        }
        k = end;
    }
}

void WideLine::Draw(std::int32_t x, std::int32_t y, const char* utf8, std::int32_t length) {
    const std::int32_t n = Lay(utf8, length);
    if (n <= 0) return;
    const HFONT base = static_cast<HFONT>(GetCurrentObject(dc_, OBJ_FONT));
    // The faces differ in ascent: on one baseline they make one line.
    const TextAlign align(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    y += ascent_;
    std::int32_t at = x + start_;
    for (std::int32_t k = 0; k < n;) {
        const size_t i = static_cast<size_t>(k);
        const int c = choice_[i];
        if (c == kNone || IsLowSurrogate(units_[i])) {
            at += dx_[i];
            ++k;
            continue;
        }
        if (c & kPair) {
            const SelectedObject selected(dc_, FontOf(c));
            ExtTextOutW(dc_, at, y, ETO_GLYPH_INDEX, nullptr,
                        reinterpret_cast<const WCHAR*>(&pairGlyphs_[i]), 1, nullptr);
            at += dx_[i] + dx_[i + 1];
            k += 2;
            continue;
        }
        // A run of one font; a combining mark stays in its base's run.
        std::int32_t end = k + 1;
        while (end < n && choice_[static_cast<size_t>(end)] == c) ++end;
        std::int32_t width = 0;
        for (std::int32_t j = k; j < end; ++j) width += dx_[static_cast<size_t>(j)];
        {
            const SelectedObject selected(dc_, c == kBase ? base : FontOf(c));
            ExtTextOutW(dc_, at, y, 0, nullptr, Wide(&units_[i]), static_cast<UINT>(end - k),
                        &dx_[i]);
        }
        at += width;
        k = end;
    }
}

std::int32_t WideLine::Width(const char* utf8, std::int32_t length) {
    const std::int32_t n = Lay(utf8, length);
    std::int32_t width = 0;
    for (std::int32_t k = 0; k < n; ++k) width += advances_[static_cast<size_t>(k)];
    return width;
}
