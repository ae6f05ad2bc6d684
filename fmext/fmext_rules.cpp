/*
 * Text rules that keep no state and work only on the caller's buffers, so their results depend on
 * the arguments alone. Writes are bounded by the given size, and a size of 0 writes nothing.
 */
#include "fmext/fmext_rules.h"

#include <cstdio>
#include <cstring>

namespace {

// Copies at most `chars` characters of `text` into `out` (`size` bytes),
// with its NUL; returns the number copied.
std::size_t CopyCut(const char* text, std::size_t chars, char* out, std::size_t size) {
    if (size == 0) return 0;
    // The smaller limit wins: with `chars` 31 and `size` 32, a 40-character text keeps 31 and the
    // NUL takes the last byte.
    std::size_t length = 0;
    while (length < chars && length + 1 < size && text[length] != '\0') ++length;
    std::memcpy(out, text, length);
    out[length] = '\0';
    return length;
}

}  // namespace

bool TakeSettingText(const char* read, std::size_t maxChars, char* value, std::size_t size) {
    // A `maxChars` of 0 is refused here because CopyCut would then empty the value.
    if (read == nullptr || read[0] == '\0' || size == 0 || maxChars == 0) return false;
    CopyCut(read, maxChars, value, size);
    return true;
}

int SelectedPathLength(const char* field, std::size_t capacity) {
    const void* end = std::memchr(field, '\0', capacity);
    if (end == nullptr) return -1;
    return static_cast<int>(static_cast<const char*>(end) - field);
}

bool RefuseOpenPath(const char* path, char* message, std::size_t size) {
    const char* why = nullptr;
    // Declared outside the branch because `why` may still point to it when the message is built.
    char tooLong[96];
    // Length is tested first, so an overlong path that also holds '*' is reported as too long.
    if (std::strlen(path) > kOpenPathMax) {
        std::snprintf(tooLong, sizeof tooLong,
                      "This path is too long to be handed to KALDO.EXE (%u characters at most):",
                      static_cast<unsigned>(kOpenPathMax));
        why = tooLong;
    } else if (std::strpbrk(path, "?*\"]") != nullptr) {
        why = "This name holds characters that cannot be handed to KALDO.EXE:";
    }
    if (why == nullptr) return false;
    // With no room for a message the path is still refused.
    if (size > 0)
        std::snprintf(message, size, "%s\n\n%s\n\nOpen the file from the viewer's File menu.", why,
                      path);
    return true;
}

void FormatVersionLine(const char* version, const char* date, const char* time, char* out,
                       std::size_t size) {
    if (size == 0) return;
    std::snprintf(out, size, "Version %s (%s %s)", version, date, time);
}
