// The display font scaled to the printer, with fixed pitch: the screen's
// raster faces do not exist on a printer, where the same face name may come
// out proportional and a Hex Dump's columns would not line up.
#pragma once

#include <windows.h>

// The font made for one job: deleted with its owner unless it is the stock
// font.
class PrintFont {
public:
    // Makes the font for `dc` (`resolutionY` pixels per inch) from the
    // display font and selects it into `dc`; the font it replaced is put back
    // by the destructor.
    PrintFont(HDC dc, int resolutionY);
    ~PrintFont();
    PrintFont(const PrintFont&) = delete;
    PrintFont& operator=(const PrintFont&) = delete;
    HFONT get() const { return font_; }
    const TEXTMETRICA& metrics() const { return metrics_; }

private:
    bool TrySelect(const LOGFONTA& font);

    HDC dc_;
    HFONT font_ = nullptr;
    bool stock_ = false;
    HGDIOBJ replaced_ = nullptr;
    TEXTMETRICA metrics_ = {};
};

// The fixed-pitch faces tried, in order, when the display face comes out
// proportional on the printer.
extern const char* const kPrintFallbackFaces[];
