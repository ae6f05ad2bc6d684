/*
 * Builds the Open command by measuring the whole string first and copying only when it fits, so a
 * path is never cut.
 */
#include "common/dde_contract.h"

#include <cstring>

int FormatOpenCommand(const char* path, char* out, std::size_t size) {
    const std::size_t verb = sizeof kDdeOpenVerb - 1;
    const std::size_t head = verb + 3;  // '[', the verb, ' ', '"'
    const std::size_t length = std::strlen(path);
    if (size == 0) return -1;
    // Around the path go 10 bytes: at size 256, 246 bytes of path fit and 247 fail.
    if (head + length + 3 > size) {  // "\"]" and the NUL
        out[0] = '\0';
        return -1;
    }
    out[0] = '[';
    std::memcpy(out + 1, kDdeOpenVerb, verb);
    out[verb + 1] = ' ';
    out[verb + 2] = '"';
    std::memcpy(out + head, path, length);
    out[head + length] = '"';
    out[head + length + 1] = ']';
    out[head + length + 2] = '\0';
    return static_cast<int>(head + length + 2);
}
