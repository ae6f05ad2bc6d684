/*
 * Creates the display font at printer height and keeps the first candidate whose metrics on the
 * printer show fixed pitch. The constructor tries the display face, then the fallback list, and
 * settles for a font of any pitch if all fail. Each try must select its font into the device
 * context, since the metrics describe what the driver really supplies.
 */
#include "viewer/window/print/print_font.h"

#include <cstring>

#include "viewer/print/page_compose.h"
#include "viewer/settings/options.h"
#include "viewer/window/settings/logfont_win.h"

const char* const kPrintFallbackFaces[] = {"Courier New", "Liberation Mono", "Lucida Console",
                                           nullptr};

namespace {

// TMPF_FIXED_PITCH set means a variable pitch.
bool FixedPitch(const TEXTMETRICA& tm) { return (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0; }

}  // namespace

PrintFont::PrintFont(HDC dc, int resolutionY) : dc_(dc) {
    DisplayOptions& d = g_displayOptions;
    // Writes the default back into the shared display options, not just a local copy.
    if (d.pointSize < 1) d.pointSize = 10;
    LOGFONTA font;
    ToLogFontA(&d.logFont, &font);
    font.lfHeight = PrintFontHeight(resolutionY, d.pointSize);
    font.lfWidth = 0;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    if (TrySelect(font)) return;
    for (int k = 0; kPrintFallbackFaces[k] != nullptr; ++k) {
        std::strncpy(font.lfFaceName, kPrintFallbackFaces[k], LF_FACESIZE - 1);
        font.lfFaceName[LF_FACESIZE - 1] = '\0';
        if (TrySelect(font)) return;
    }
    // Nothing fixed at all: the display face as it came, else the stock font.
    ToLogFontA(&d.logFont, &font);
    // The loop overwrote the face name, so the record was filled again and its height must be
    // scaled again.
    font.lfHeight = PrintFontHeight(resolutionY, d.pointSize);
    HFONT made = CreateFontIndirectA(&font);
    stock_ = made == nullptr;
    font_ = made != nullptr ? made : static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    HGDIOBJ old = SelectObject(dc_, font_);
    if (replaced_ == nullptr) replaced_ = old;
    GetTextMetricsA(dc_, &metrics_);
}

bool PrintFont::TrySelect(const LOGFONTA& font) {
    HFONT made = CreateFontIndirectA(&font);
    if (made == nullptr) return false;
    HGDIOBJ old = SelectObject(dc_, made);
    // Kept from the first selection only, so later tries cannot replace the caller's font here.
    if (replaced_ == nullptr) replaced_ = old;
    TEXTMETRICA tm;
    if (GetTextMetricsA(dc_, &tm) && FixedPitch(tm)) {
        if (font_ != nullptr && !stock_) DeleteObject(font_);
        font_ = made;
        metrics_ = tm;
        return true;
    }
    // Deselected first, because GDI does not delete a font still selected into a device context.
    SelectObject(dc_, replaced_);
    DeleteObject(made);
    return false;
}

PrintFont::~PrintFont() {
    if (replaced_ != nullptr) SelectObject(dc_, replaced_);
    if (font_ != nullptr && !stock_) DeleteObject(font_);
}
