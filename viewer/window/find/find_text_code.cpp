/*
 * Carries text between the dialog's UTF-16 field and the bytes searched for, with the live display
 * flags choosing the code on each call. Reading goes from wide text to UTF-8, and a pattern is
 * then encoded from that into the file's code. Showing decodes the bytes to code points and splits
 * those above U+FFFF into surrogate pairs. When the flags name no Unicode code, the pattern
 * functions return false and leave the ANSI path to the caller, while the expression functions
 * take it themselves.
 */
#include "viewer/window/find/find_text_code.h"

#include <cstring>

#include "viewer/engine/unicode.h"
#include "viewer/settings/options.h"

namespace {

int FileCode() { return UnicodeCodeOf(g_displayOptions.flags); }

// The characters of wide[0, units) as UTF-8, a pair of surrogates as one
// character; `utf8` holds 3 bytes a unit. Returns the bytes written.
std::int32_t WideToUtf8(const WCHAR* wide, int units, unsigned char* utf8) {
    std::int32_t n = 0;
    for (int i = 0; i < units; ++i) {
        std::uint32_t cp = wide[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its
            // partner skips this and is encoded as it stands.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        }
        n += EncodeUtf8(cp, utf8 + n);
    }
    return n;
}

}  // namespace

bool FieldInFileCode(HWND dialog, int id, char* out, int room, int* count) {
    const int code = FileCode();
    if (code == 0) return false;
    WCHAR wide[128];
    const int units = GetDlgItemTextW(dialog, id, wide, 128);
    unsigned char utf8[128 * 3];
    const std::int32_t n = WideToUtf8(wide, units, utf8);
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
    // One pass adds at most two units, so starting at 61 it ends at 63 and wide[63] is left for
    // the NUL. Longer patterns are shown cut.
    for (int i = 0; i < length && n < 62;) {
        DecodedChar c = code == kCodeUtf8 ? DecodeUtf8(pattern + i, length - i)
                                          : DecodeUtf16(pattern + i, length - i, code == kCodeUtf16Be);
        // A decode that consumes nothing would loop forever, so it takes all the remaining bytes.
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

bool ExpressionIsUtf8() { return FileCode() != 0; }

int ExpressionFromField(HWND dialog, int id, char (&out)[kExpressionFieldRoom]) {
    if (!ExpressionIsUtf8()) return GetDlgItemTextA(dialog, id, out, kExpressionFieldRoom);
    // Emptied first, so that the too-long return below still leaves a terminated string.
    out[0] = '\0';
    // A unit more than an expression holds: every unit takes a byte at least.
    WCHAR wide[kExpressionBytes + 1];
    const int units = GetDlgItemTextW(dialog, id, wide, kExpressionBytes + 1);
    unsigned char utf8[kExpressionBytes * 3];
    const std::int32_t n = WideToUtf8(wide, units, utf8);
    if (n > kExpressionMax) return n;
    std::memcpy(out, utf8, static_cast<size_t>(n));
    out[n] = '\0';
    return n;
}

void ShowExpressionInField(HWND dialog, int id, const char* expression, int length) {
    if (length < 0) length = 0;
    if (length > kExpressionMax) length = kExpressionMax;
    if (!ExpressionIsUtf8()) {
        char text[kExpressionBytes];
        std::memcpy(text, expression, static_cast<size_t>(length));
        text[length] = '\0';
        SetDlgItemTextA(dialog, id, text);
        return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(expression);
    // A byte yields at most two units, which leaves one for the NUL.
    WCHAR wide[2 * kExpressionBytes + 1];
    int n = 0;
    for (int i = 0; i < length;) {
        const DecodedChar c = DecodeUtf8Whole(p + i, length - i);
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
}
