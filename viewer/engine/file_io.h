// The engine's one door to the operating system's files: open by path for
// reading (others may keep reading, writing and deleting), size, seek, read.
// Closed by the destructor on every path. POSIX and Win32 implementations.
#pragma once

#include <cstdint>

#include "engine.h"

class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // `path` in UTF-8, as ViewedFile holds it.
    bool Open(const char* path);
    bool Size(FileOffset* size) const;
    bool Seek(FileOffset position);
    // Reads up to `count` bytes; returns the number read, or -1 on failure.
    std::int32_t Read(void* buffer, std::int32_t count);
    // Reads exactly `count` bytes (looping over short reads).
    bool ReadFull(void* buffer, std::int32_t count);

private:
#ifdef _WIN32
    void* handle_ = nullptr;  // HANDLE; INVALID_HANDLE_VALUE kept out of the header
#else
    int fd_ = -1;
#endif
};
