/*
 * Converts between the field's UTF-16 text and pattern bytes in the file's code. Typed text passes
 * through UTF-8 on its way to that code; a stored pattern is decoded character by character.
 */
#include "viewer/window/find/find_text_code.h"

#include "viewer/engine/unicode.h"
#include "viewer/settings/options.h"

namespace {

int FileCode() { return UnicodeCodeOf(g_displayOptions.flags); }

}  // namespace

bool FieldInFileCode(HWND dialog, int id, char* out, int room, int* count) {
    const int code = FileCode();
    if (code == 0) return false;
    WCHAR wide[128];
    const int units = GetDlgItemTextW(dialog, id, wide, 128);
    // Three bytes per unit are enough: a surrogate pair needs four for its two units.
    unsigned char utf8[128 * 3];
    std::int32_t n = 0;
    for (int i = 0; i < units; ++i) {
        std::uint32_t cp = wide[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        }
        n += EncodeUtf8(cp, utf8 + n);
    }
    const std::int32_t bytes =
        EncodeForCode(utf8, n, code, reinterpret_cast<unsigned char*>(out), room);
    *count = bytes < 0 ? room : bytes;
    return true;
}

bool ShowPatternInFileCode(HWND dialog, int id, const unsigned char* pattern, int length) {
    const int code = FileCode();
    if (code == 0) return false;
    WCHAR wide[64];
    int n = 0;
    // Stopping at 62 leaves room for a pair begun at 61 and the closing zero at 63.
    for (int i = 0; i < length && n < 62;) {
        DecodedChar c = code == kCodeUtf8 ? DecodeUtf8(pattern + i, length - i)
                                          : DecodeUtf16(pattern + i, length - i, code == kCodeUtf16Be);
        // A decoder that takes no bytes would stall the loop, so the rest counts as one character.
        if (c.n == 0) c.n = length - i;
        i += c.n;
        if (c.cp >= 0x10000) {
            wide[n++] = static_cast<WCHAR>(0xD800 + ((c.cp - 0x10000) >> 10));
            wide[n++] = static_cast<WCHAR>(0xDC00 + ((c.cp - 0x10000) & 0x3FF));
        } else {
            wide[n++] = static_cast<WCHAR>(c.cp);
        }
    }
    wide[n] = 0;
    SetDlgItemTextW(dialog, id, wide);
    return true;
}
