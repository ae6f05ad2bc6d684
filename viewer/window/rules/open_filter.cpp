/*
 * Builds the double-zero-terminated list of text and pattern pairs by appending to one buffer. The
 * fixed entry goes first, the Default entry only if it fits whole, then the closing zero.
 */
#include "viewer/window/rules/open_filter.h"

#include <cstring>

int BuildOpenFilter(const char* name, char* out, std::size_t size) {
    static const char kAnyFile[] = "Any File (*.*)\0*.*";  // both texts with their zero bytes
    static const char kDefault[] = "Default (";
    if (size < sizeof kAnyFile + 1) {
        if (size > 0) out[0] = '\0';
        if (size > 1) out[1] = '\0';
        return 0;
    }
    std::memcpy(out, kAnyFile, sizeof kAnyFile);
    char* p = out + sizeof kAnyFile;
    int entries = 1;
    const std::size_t length = std::strlen(name);
    // For "a.txt" this is 9 + 5 + 2 + 5 + 1 = 22 bytes; the list then needs 19 + 22 + 1 = 42. The
    // early return above keeps the subtraction below from wrapping.
    const std::size_t defaultBytes = (sizeof kDefault - 1) + length + 2 + length + 1;
    if (defaultBytes + 1 <= size - sizeof kAnyFile) {
        std::memcpy(p, kDefault, sizeof kDefault - 1);
        p += sizeof kDefault - 1;
        std::memcpy(p, name, length);
        p += length;
        *p++ = ')';
        *p++ = '\0';
        std::memcpy(p, name, length);
        p += length;
        *p++ = '\0';
        entries = 2;
    }
    *p = '\0';
    return entries;
}
