// The search against a plain scan, both case modes, from any start; and the
// Find Hex field's conversion on any text.
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "viewer/search/hex_text.h"
#include "viewer/search/search.h"

namespace {

// Folds ASCII letters only; bytes from 0x80 up compare as they are in both case modes.
unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// The reference answer: the first match at or after `from`. In "abcab" the needle "ab" from 1 is
// found at 3. A start too near the end, or past it, never enters the loop and gives SR_NOT_FOUND.
FileOffset PlainScan(const std::string& hay, FileOffset from, const std::string& needle,
                     bool matchCase) {
    const FileOffset n = static_cast<FileOffset>(needle.size());
    for (FileOffset i = from < 0 ? 0 : from; i + n <= static_cast<FileOffset>(hay.size()); ++i) {
        FileOffset k = 0;
        while (k < n) {
            unsigned char a = static_cast<unsigned char>(hay[static_cast<size_t>(i + k)]);
            unsigned char b = static_cast<unsigned char>(needle[static_cast<size_t>(k)]);
            if (matchCase ? a != b : Fold(a) != Fold(b)) break;
            ++k;
        }
        if (k == n) return i;
    }
    return SR_NOT_FOUND;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const bool matchCase = in.Bit();
    const std::size_t patternLength = static_cast<std::size_t>(in.Range(1, kPatternMax));
    const FileOffset start = in.Range(0, 5000);
    const std::string needle = in.Bytes(patternLength);
    const std::string hay = in.Rest();
    // The input may run out before the pattern, so the needle can be shorter than patternLength or
    // empty. PlainScan would match an empty one at its very start, so that case is left out.
    if (needle.empty()) return 0;

    ViewedFile file{};
    const std::string path = WriteFuzzFile(hay);
    std::snprintf(file.path, sizeof file.path, "%s", path.c_str());
    // SearchFile takes its start from the file's offset, which may lie past the end of a short
    // file.
    file.offset = start;
    file.length = static_cast<FileOffset>(hay.size());
    const std::uint16_t flags = matchCase ? SF_ACTIVE | SF_MATCH_CASE : SF_ACTIVE;
    const FileOffset got =
        SearchFile(&file, static_cast<std::int32_t>(needle.size()),
                   reinterpret_cast<const unsigned char*>(needle.data()), flags);
    const FileOffset want = PlainScan(hay, start, needle, matchCase);
    if (got != want) FuzzFail("search and plain scan differ", got, want);

    // The hex field (64 characters at most): what converts echoes back to
    // the same bytes.
    const std::int32_t count = hay.size() < 64 ? static_cast<std::int32_t>(hay.size()) : 64;
    unsigned char bytes[kPatternBytes] = {};
    // The same bytes serve as field text. They may hold NULs, so the length goes along as count.
    const std::int32_t n = HexToBytes(bytes, hay.data(), count);
    // Two digits make a byte and a single last digit may make one more: 5 characters give at most
    // 3 bytes.
    if (n > (count + 1) / 2) FuzzFail("HexToBytes gave too many bytes", n, count);
    if (n > 0) {
        char echo[2 * kPatternBytes + 1] = {};
        BytesToHex(echo, bytes, n);
        unsigned char again[kPatternBytes] = {};
        // The echo has two digits for each byte, so it is read back with a length of 2 * n and
        // must give n bytes again.
        if (HexToBytes(again, echo, 2 * n) != n || std::memcmp(again, bytes, n) != 0)
            FuzzFail("hex echo does not read back", n);
    }
    return 0;
}
