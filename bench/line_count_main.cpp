// Go To's line count over one file: counts every line (the target is past the
// last) and prints the lines, the seconds and GB/s. Used by
// compare-lines.sh beside `wc -l`.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "viewer/search/line_count.h"
#include "viewer/search/scan_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: line_count_bench FILE\n");
        return 2;
    }
    ViewedFile file{};
    std::strncpy(file.path, argv[1], sizeof file.path - 1);
    FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr) return 2;
    std::fseek(f, 0, SEEK_END);
    file.length = std::ftell(f);
    std::fclose(f);
    std::int64_t lines = 0;
    const auto start = std::chrono::steady_clock::now();
    const FileOffset r = FindLineStart(&file, INT64_MAX, &lines, kSearchChunk, nullptr, nullptr);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (r != SR_NOT_FOUND) return 1;
    std::printf("%lld lines %.3f s %.2f GB/s\n", static_cast<long long>(lines), s,
                static_cast<double>(file.length) / s / 1e9);
    return 0;
}
