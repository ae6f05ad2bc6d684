/*
 * Converts a path to its settings value and back. Writing copies the path or escapes it behind the
 * mark; reading tells the two forms apart by that mark. An unmarked value is only checked for
 * length, while a marked one is unescaped and must then be well-formed UTF-8.
 */
#include "viewer/settings/path_value.h"

#include <cstring>

namespace {

constexpr std::size_t kMarkLength = sizeof kUtf8PathMark - 1;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF, no sequence cut short.
bool IsUtf8(const unsigned char* p, std::size_t length) {
    std::size_t i = 0;
    while (i < length) {
        const unsigned char c = p[i];
        std::size_t more;
        unsigned long code;
        // C0 and C1 could only start overlong forms, and F5 upward only codes past U+10FFFF, so
        // they fall to the refusal at the end.
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1, code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, code = c & 0x07;
        } else {
            return false;
        }
        // A sequence takes more + 1 bytes; this test keeps the loop below inside the buffer.
        if (length - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // The lead byte alone does not rule these out: E0 80 80 decodes to 0 and ED A0 80 to the
        // surrogate D800.
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

}  // namespace

bool IsPlainAscii(const char* text) {
    // Bytes from 0x80 up fail whether char is signed (below ' ') or unsigned (above '~').
    for (const char* p = text; *p != '\0'; ++p)
        if (*p < ' ' || *p > '~') return false;
    return true;
}

void PathToValue(const char* path, bool plain, char* out) {
    // A longer path is cut here, which keeps the escaped form within kPathValueSize.
    const std::size_t length = strnlen(path, kPathSize - 1);
    if (plain) {
        std::memcpy(out, path, length);
        out[length] = '\0';
        return;
    }
    static const char kHex[] = "0123456789ABCDEF";
    std::memcpy(out, kUtf8PathMark, kMarkLength);
    char* o = out + kMarkLength;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        // '%' is escaped too, so a name holding "%41" is written "%2541" and comes back unchanged
        // instead of as "A".
        if (c >= ' ' && c <= '~' && c != '%') {
            *o++ = static_cast<char>(c);
        } else {
            *o++ = '%';
            *o++ = kHex[c >> 4];
            *o++ = kHex[c & 15];
        }
    }
    *o = '\0';
}

bool PathFromValue(const char* value, char* path) {
    path[0] = '\0';
    if (std::strncmp(value, kUtf8PathMark, kMarkLength) != 0) {
        const std::size_t length = std::strlen(value);
        if (length == 0 || length >= static_cast<std::size_t>(kPathSize)) return false;
        std::memcpy(path, value, length + 1);
        return true;
    }
    std::size_t used = 0;
    for (const char* p = value + kMarkLength; *p != '\0';) {
        // Tested before each byte so that room for the closing NUL remains.
        if (used + 1 >= static_cast<std::size_t>(kPathSize)) {
            path[0] = '\0';
            return false;
        }
        int high, low;
        // The tests run left to right, so p[2] is read only after p[1] proved to be a digit, never
        // past the end. A '%' without two hex digits is kept as a plain character.
        if (*p == '%' && (high = HexDigit(p[1])) >= 0 && (low = HexDigit(p[2])) >= 0) {
            path[used++] = static_cast<char>(high * 16 + low);
            p += 3;
        } else {
            path[used++] = *p++;
        }
    }
    path[used] = '\0';
    // An escaped "%00" would end the path early for its readers, so a NUL inside is refused.
    if (used == 0 || std::memchr(path, '\0', used) != nullptr ||
        !IsUtf8(reinterpret_cast<const unsigned char*>(path), used)) {
        path[0] = '\0';
        return false;
    }
    return true;
}
