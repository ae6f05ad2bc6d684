/*
 * Turns a command-line search pattern into the bytes to look for, along one of three routes: hex
 * converted directly, hex through the dialog's field check, or text, checked only on request.
 * Failures go to stderr and leave the caller's string untouched.
 */
#include "tools/kaldo-dump/pattern_arg.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "viewer/search/find_checks.h"
#include "viewer/search/hex_text.h"

namespace {

bool TakeHexBytes(const std::string& text, std::string* bytes) {
    if (text.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max() - 1)) {
        std::fprintf(stderr, "kaldo-dump: the hex pattern is too long\n");
        return false;
    }
    const auto count = static_cast<std::int32_t>(text.size());
    // One byte per two characters, plus one for an odd count: 5 characters get 3 bytes.
    std::vector<unsigned char> converted(static_cast<size_t>(count) / 2 + 1);
    const std::int32_t n = HexToBytes(converted.data(), text.c_str(), count);
    if (n < 0) {
        // A negative result carries the bad character's index as -(index + 1), so -3 points at
        // text[2].
        std::fprintf(stderr, "kaldo-dump: Invalid hex digit \"%c\"!\n", text[-n - 1]);
        return false;
    }
    if (n > kPatternMax) {
        std::fprintf(stderr, "kaldo-dump: the hex pattern holds %d bytes, more than %d\n",
                     static_cast<int>(n), static_cast<int>(kPatternMax));
        return false;
    }
    // The explicit length keeps zero bytes in the pattern.
    bytes->assign(reinterpret_cast<const char*>(converted.data()), static_cast<size_t>(n));
    return true;
}

}  // namespace

bool TakePattern(const std::string& text, bool hex, bool confirm, std::string* bytes) {
    if (hex && !confirm) return TakeHexBytes(text, bytes);
    SearchSpec query = {{0}, -1, 0, -1, {0}, 0};
    FindCheck check;
    // Anything past this is refused by the length checks anyway.
    const auto count = static_cast<std::int32_t>(text.size() > 4096 ? 4096 : text.size());
    bool ok = true;
    if (hex) {
        char echo[kPatternMax + 1];
        ok = CheckHexField(&query, text.c_str(), count, 1, GetTranslationTable(0), echo, &check);
        if (ok) bytes->assign(reinterpret_cast<const char*>(query.pattern),
                              static_cast<size_t>(query.length));
    } else {
        if (confirm) ok = ConfirmFindText(&query, text.c_str(), count, false, false, false, &check);
        // Copies the whole text, not the clamped count; without `confirm` even an empty one
        // passes.
        if (ok) *bytes = text;
    }
    // Only a check that ran can clear `ok`, so the message is not read otherwise.
    if (!ok) std::fprintf(stderr, "kaldo-dump: %s\n", check.message);
    return ok;
}
