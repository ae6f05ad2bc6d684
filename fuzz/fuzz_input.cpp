/*
 * Keeps one scratch file per process and rewrites it for each input, with the process id in its
 * name so that parallel runs do not share it. It is removed at normal exit; FuzzFail aborts, which
 * skips that handler and leaves the file behind.
 */
#include "fuzz_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string g_path;

void RemoveScratch() {
    if (!g_path.empty()) unlink(g_path.c_str());
}

}  // namespace

std::string WriteFuzzFile(const std::string& bytes) {
    if (g_path.empty()) {
        g_path = "/tmp/kaldo-fuzz-" + std::to_string(getpid()) + ".bin";
        std::atexit(RemoveScratch);
    }
    const std::string& path = g_path;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) FuzzFail("cannot write the scratch file");
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        FuzzFail("cannot write the scratch file");
    std::fclose(f);
    return path;
}

void FuzzFail(const char* what, long long a, long long b) {
    std::fprintf(stderr, "invariant broken: %s (%lld, %lld)\n", what, a, b);
    std::abort();
}
