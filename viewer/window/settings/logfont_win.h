// LogFont is LOGFONTA field for field; the checks below keep it so, and
// the copies let Win32 code hand it to the font functions. Windows only.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>

#include "viewer/settings/options.h"

static_assert(sizeof(LogFont) == sizeof(LOGFONTA), "LogFont must match LOGFONTA");
#define KALDO_SAME_FIELD(f) \
    static_assert(offsetof(LogFont, f) == offsetof(LOGFONTA, f) && \
                      sizeof(LogFont::f) == sizeof(LOGFONTA::f), \
                  "LogFont." #f " must match LOGFONTA")
KALDO_SAME_FIELD(lfHeight);
KALDO_SAME_FIELD(lfWidth);
KALDO_SAME_FIELD(lfEscapement);
KALDO_SAME_FIELD(lfOrientation);
KALDO_SAME_FIELD(lfWeight);
KALDO_SAME_FIELD(lfItalic);
KALDO_SAME_FIELD(lfUnderline);
KALDO_SAME_FIELD(lfStrikeOut);
KALDO_SAME_FIELD(lfCharSet);
KALDO_SAME_FIELD(lfOutPrecision);
KALDO_SAME_FIELD(lfClipPrecision);
KALDO_SAME_FIELD(lfQuality);
KALDO_SAME_FIELD(lfPitchAndFamily);
KALDO_SAME_FIELD(lfFaceName);
#undef KALDO_SAME_FIELD

inline void ToLogFontA(const LogFont* font, LOGFONTA* out) {
    std::memcpy(out, font, sizeof *out);
}

inline void FromLogFontA(const LOGFONTA* font, LogFont* out) {
    std::memcpy(out, font, sizeof *out);
}
