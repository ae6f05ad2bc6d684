/*
 * Grows the line buffer by doubling and sends bytes to a descriptor, going on after short writes.
 */
#include "tools/kaldo-dump/runs/dump_write.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

void Utf8Lines::Reserve(size_t more) {
    if (used_ + more <= capacity_) return;
    // At least 256 KiB, then doubled: 300,000 bytes asked of an empty buffer give 524,288.
    size_t capacity = capacity_ < (1u << 18) ? (1u << 18) : capacity_ * 2;
    while (capacity < used_ + more) capacity *= 2;
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (used_ > 0) std::memcpy(bigger.get(), data_.get(), used_);
    data_ = std::move(bigger);
    capacity_ = capacity;
}

int WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}
