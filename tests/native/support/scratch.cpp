/*
 * Creates test files in one temporary folder that is made at the first call of Dir and removed at
 * normal exit. Failures to create a file throw, so a test does not go on without it.
 */
#include "support/scratch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace scratch {

namespace {
struct Folder {
    std::string path;
    Folder() {
        // An array and not a literal pointer, because mkdtemp replaces the X characters in place.
        char templ[] = "/tmp/kaldo-test-XXXXXX";
        if (mkdtemp(templ) == nullptr) throw std::runtime_error("mkdtemp");
        path = templ;
    }
    ~Folder() {
        // With an error code remove_all reports failures there instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

const std::string& Dir() {
    static Folder folder;
    return folder.path;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
    std::string path = Dir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot create " + path);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

std::string SparseFile(const std::string& name, std::int64_t length, std::int64_t at,
                       const std::string& bytes) {
    std::string path = Dir() + "/" + name;
    int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    // ftruncate sets the length without writing data, so a huge file needs little disk space. A
    // short pwrite counts as a failure too.
    if (ftruncate(fd, length) != 0 ||
        pwrite(fd, bytes.data(), bytes.size(), at) != static_cast<ssize_t>(bytes.size())) {
        close(fd);
        throw std::runtime_error("cannot write " + path);
    }
    close(fd);
    return path;
}

void Remove(const std::string& path) { std::remove(path.c_str()); }

}  // namespace scratch
