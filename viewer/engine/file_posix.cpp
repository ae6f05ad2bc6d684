/*
 * Wraps one POSIX descriptor, -1 when none is open, whose kernel file position Seek sets and Read
 * advances.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_io.h"

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) close(fd_);
}

bool ReadOnlyFile::Open(const char* path) {
    fd_ = open(path, O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st;
    // A directory opens on POSIX but is no file to view.
    if (fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd_);
        // Keeps the destructor from closing this number again, when it may already belong to
        // another open file.
        fd_ = -1;
        return false;
    }
    return true;
}

bool ReadOnlyFile::Size(FileOffset* size) const {
    struct stat st;
    if (fstat(fd_, &st) != 0) return false;
    *size = static_cast<FileOffset>(st.st_size);
    return true;
}

bool ReadOnlyFile::Seek(FileOffset position) {
    return lseek(fd_, static_cast<off_t>(position), SEEK_SET) == static_cast<off_t>(position);
}

std::int32_t ReadOnlyFile::Read(void* buffer, std::int32_t count) {
    for (;;) {
        ssize_t n = read(fd_, buffer, static_cast<size_t>(count));
        if (n >= 0) return static_cast<std::int32_t>(n);
        // A signal that arrives before any byte is read only restarts the call.
        if (errno != EINTR) return -1;
    }
}

bool ReadOnlyFile::ReadFull(void* buffer, std::int32_t count) {
    auto* p = static_cast<unsigned char*>(buffer);
    while (count > 0) {
        std::int32_t n = Read(p, count);
        // End of file fails too: asked for 10 bytes with 6 left, it stores 6, then Read returns 0.
        if (n <= 0) return false;
        p += n;
        count -= n;
    }
    return true;
}
