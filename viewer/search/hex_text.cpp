/*
 * Converts between typed hex digits, raw bytes and displayable characters for the hex search.
 * Parsing keeps its half-byte state local, and both output routines terminate their text, so
 * callers leave room for one character more than the digits or bytes written.
 */
#include "hex_text.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::int32_t HexToBytes(unsigned char* dest, const char* text, std::int32_t count) {
    std::int32_t bytes = 0;
    bool pending = false;  // dest[bytes] holds a high nibble only
    for (std::int32_t k = 0; k < count; ++k) {
        if (text[k] == ' ') {
            if (pending) ++bytes;
            pending = false;
            continue;
        }
        int v = HexValue(text[k]);
        // Offset by one so that a bad first character gives -1 and can't be confused with 0, the
        // result for no bytes.
        if (v < 0) return -(k + 1);
        if (pending) {
            dest[bytes++] |= static_cast<unsigned char>(v);
            pending = false;
        } else {
            // Assigns rather than ORs, which clears whatever `dest` held; the low digit can then
            // be ORed in.
            dest[bytes] = static_cast<unsigned char>(v << 4);
            pending = true;
        }
    }
    return pending ? bytes + 1 : bytes;
}

std::int32_t BytesToHex(char* dest, const unsigned char* bytes, std::int32_t count) {
    static const char kDigits[] = "0123456789ABCDEF";
    if (count < 1) {
        dest[0] = '\0';
        return 0;
    }
    for (std::int32_t k = 0; k < count; ++k) {
        dest[2 * k] = kDigits[bytes[k] >> 4];
        dest[2 * k + 1] = kDigits[bytes[k] & 15];
    }
    dest[2 * count] = '\0';
    return 2 * count;
}

void BytesToText(char* dest, const unsigned char* bytes, std::int32_t count,
                 const unsigned char* table) {
    std::int32_t k = 0;
    for (; k < count; ++k) dest[k] = static_cast<char>(table[bytes[k]]);
    dest[k] = '\0';
}
