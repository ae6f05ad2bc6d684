#include "common/basename.h"

#include <cstring>

const char* FileName(const char* path) {
    const char* name = std::strrchr(path, '\\');
    if (name == nullptr) name = std::strrchr(path, ':');
    return name ? name + 1 : path;
}

const char* BaseName(const char* path) {
    const char* name = FileName(path);
    // Twelve characters, not bytes: a cut inside a UTF-8 sequence would show
    // a broken character, and a short name of wide characters would lose some.
    const char* start = name + std::strlen(name);
    for (int characters = 0; start > name && characters < 12; ++characters) {
        --start;
        while (start > name && (static_cast<unsigned char>(*start) & 0xC0) == 0x80) --start;
    }
    return start;
}
