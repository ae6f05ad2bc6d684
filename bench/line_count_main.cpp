// Go To's line count over one file: counts every line (the target is past the
// last) and prints the lines, the seconds and GB/s; then the same for a
// search of a pattern the file does not hold, the speed the count is held to.
// Used by compare-lines.sh beside `wc -l`.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "viewer/search/line_count.h"
#include "viewer/search/scan_file.h"

int main(int argc, char** argv) {
    const bool search = argc == 3 && std::strcmp(argv[2], "search") == 0;
    // "ebcdic": the count with EBCDIC's line ends, whose scan has two compares more.
    const bool ebcdic = argc == 3 && std::strcmp(argv[2], "ebcdic") == 0;
    if (argc != 2 && !search && !ebcdic) {
        std::fprintf(stderr, "usage: line_count_bench FILE [search|ebcdic]\n");
        return 2;
    }
    ViewedFile file{};
    std::strncpy(file.path, argv[1], sizeof file.path - 1);
    FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr) return 2;
    std::fseek(f, 0, SEEK_END);
    file.length = std::ftell(f);
    std::fclose(f);
    if (search) {
        const auto* absent = reinterpret_cast<const unsigned char*>("QuietNeedle9");
        const auto start = std::chrono::steady_clock::now();
        const FileOffset hit = SearchFile(&file, 12, absent, SF_ACTIVE | SF_MATCH_CASE);
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("search (result %lld) %.3f s %.2f GB/s\n", static_cast<long long>(hit), t,
                    static_cast<double>(file.length) / t / 1e9);
        return hit == SR_NOT_FOUND ? 0 : 1;
    }
    std::int64_t lines = 0;
    const auto start = std::chrono::steady_clock::now();
    const FileOffset r = FindLineStart(&file, INT64_MAX, &lines,
                                   ebcdic ? DF_CODE_EBCDIC | DF_EBCDIC_LINE_ENDS : 0,
                                   kSearchChunk, nullptr, nullptr);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (r != SR_NOT_FOUND) return 1;
    std::printf("%lld lines %.3f s %.2f GB/s\n", static_cast<long long>(lines), s,
                static_cast<double>(file.length) / s / 1e9);
    return 0;
}
