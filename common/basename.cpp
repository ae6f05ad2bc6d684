#include "common/basename.h"

#include <cstring>

const char* BaseName(const char* path) {
    const char* name = std::strrchr(path, '\\');
    if (name == nullptr) name = std::strrchr(path, ':');
    name = name ? name + 1 : path;
    std::size_t length = std::strlen(name);
    return length > 12 ? name + (length - 12) : name;
}
