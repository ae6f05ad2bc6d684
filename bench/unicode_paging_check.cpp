// Pages through a generated 1 GiB mixed-script UTF-8 file (and, given a
// path, any file) with the page moves the window makes, forward from the
// start to the end and backward from the end to the start, in UTF-8 or
// UTF-16, and checks that the pages tile the file: each page begins where
// the one before it ended, so every byte is shown exactly once. Too big for
// the unit tests; prints the pages and the time and exits 1 on a fault.
//
//   unicode_paging_check [--code utf8|utf16le|utf16be] [--wrap] [FILE]
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "viewer/engine/engine.h"
#include "viewer/engine/unicode.h"

namespace {

constexpr FileOffset kSize = FileOffset{1} << 30;
constexpr int kPage = 40;

// Latin, Greek, Cyrillic, CJK, emoji, combining marks, tabs; lines of 0 to
// about 300 bytes, now and then one of 100 KB (longer than a read block).
std::string MakeFile() {
    const char* path = "/tmp/kaldo-unicode-1g.txt";
    FILE* existing = std::fopen(path, "rb");
    if (existing != nullptr) {
        std::fseek(existing, 0, SEEK_END);
        const long long size = std::ftell(existing);
        std::fclose(existing);
        if (size == kSize) return path;
    }
    static const char* const kWords[] = {"kaldo", "caf\xC3\xA9", "\xCE\xB1\xCE\xB2\xCE\xB3",
                                         "\xD0\xBC\xD0\xB8\xD1\x80", "\xE4\xB8\xAD\xE6\x96\x87",
                                         "\xF0\x9F\x98\x80", "e\xCC\x81", "\t", "  "};
    std::string chunk;
    std::uint32_t x = 1;
    auto next = [&](std::uint32_t bound) {
        x = x * 1664525u + 1013904223u;
        return (x >> 8) % bound;
    };
    while (chunk.size() < (8u << 20)) {
        const std::uint32_t words = next(1000) == 0 ? 20000 : next(40);
        for (std::uint32_t w = 0; w < words; ++w) {
            chunk += kWords[next(9)];
            chunk += ' ';
        }
        chunk += next(4) == 0 ? "\n" : "\r\n";
    }
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) std::abort();
    for (FileOffset written = 0; written < kSize;) {
        const size_t n = static_cast<size_t>(std::min<FileOffset>(kSize - written, chunk.size()));
        std::fwrite(chunk.data(), 1, n, f);
        written += static_cast<FileOffset>(n);
    }
    std::fclose(f);
    return path;
}

struct Pager {
    ViewedFile file{};
    std::vector<LineEntry> entries = std::vector<LineEntry>(kLineEntries);
    std::vector<unsigned char> chars = std::vector<unsigned char>(kTextBytes);
    std::vector<MarkEntry> markEntries = std::vector<MarkEntry>(kMarkCapacity + 1);
    LineTable lines{entries.data(), kLineEntries, 0, 0, 0};
    TextBuffer text{chars.data(), kTextBytes, 0};
    MarkTable marks{markEntries.data(), kMarkCapacity, 0};
    Layout layout{};

    bool Move(std::int32_t delta, FileOffset target = -1, bool rebuild = false) {
        const PageMove move{target, delta, rebuild};
        bool rebuilt = false;
        return !(MovePage(&move, kPage, &layout, &file, &lines, &text, &marks, &rebuilt) & ST_ERROR);
    }
    FileOffset Top() const { return entries[lines.current].offset; }
    FileOffset PageEnd() const {
        const int end = lines.current + kPage < lines.last ? lines.current + kPage : lines.last;
        return entries[end].offset;
    }
};

int Fail(const char* what, long long pages, FileOffset at) {
    std::printf("FAULT: %s at page %lld, offset %lld\n", what, pages, static_cast<long long>(at));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t flags = DF_EXPAND_TABS | DF_CODE_UTF8;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--wrap") flags |= DF_WRAP;
        else if (a == "--code" && i + 1 < argc) {
            const std::string v = argv[++i];
            flags &= ~DF_CODE_UNICODE;
            flags |= v == "utf16le" ? DF_CODE_UTF16LE : v == "utf16be" ? DF_CODE_UTF16BE : DF_CODE_UTF8;
        } else path = a;
    }
    if (path.empty()) path = MakeFile();
    Pager p;
    std::strncpy(p.file.path, path.c_str(), sizeof p.file.path - 1);
    FileBlock probe{nullptr, 0, 0}, result{};
    ReadBlock(&p.file, &probe, &result);  // measures the length
    const FileOffset length = p.file.length;
    p.layout = Layout{FormatText, flags, 80, 8};
    const auto t0 = std::chrono::steady_clock::now();

    // Forward: Page Down from the start.
    if (!p.Move(0, 0, true)) return Fail("first page", 0, 0);
    long long pages = 0;
    FileOffset shownTo = 0;
    for (;; ++pages) {
        if (p.Top() != shownTo) return Fail("forward: a gap or an overlap", pages, p.Top());
        const FileOffset end = p.PageEnd();
        if (end <= shownTo && end < length) return Fail("forward: no progress", pages, end);
        shownTo = end;
        if (end >= length) break;
        if (!p.Move(kPage)) return Fail("forward: a rebuild failed", pages, end);
    }
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("forward:  %lld pages tile [0, %lld) in %.1f s\n", pages + 1,
                static_cast<long long>(length), std::chrono::duration<double>(t1 - t0).count());

    // Backward: End, then Page Up to the start.
    if (!p.Move(0, length)) return Fail("end", 0, length);
    if (p.entries[p.lines.current + 1].offset != length) return Fail("end: last line", 0, length);
    FileOffset shownFrom = p.Top();
    for (pages = 0; shownFrom > 0; ++pages) {
        if (!p.Move(-kPage)) return Fail("backward: a rebuild failed", pages, shownFrom);
        const FileOffset top = p.Top();
        if (top >= shownFrom) return Fail("backward: no progress", pages, top);
        if (top > 0 && p.PageEnd() != shownFrom)
            return Fail("backward: a gap or an overlap", pages, top);
        if (top == 0) {
            // The first page: its lines run on from 0 to where the page shown before began.
            int k = p.lines.current;
            while (k < p.lines.last && p.entries[k].offset < shownFrom) ++k;
            if (p.entries[k].offset != shownFrom) return Fail("backward: first page", pages, top);
        }
        shownFrom = top;
    }
    const auto t2 = std::chrono::steady_clock::now();
    std::printf("backward: %lld pages tile [0, %lld) in %.1f s\n", pages + 1,
                static_cast<long long>(length), std::chrono::duration<double>(t2 - t1).count());
    std::printf("every byte shown exactly once in both directions\n");
    return 0;
}
