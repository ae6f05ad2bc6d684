#include <windows.h>

#include "file_io.h"

ReadOnlyFile::~ReadOnlyFile() {
    if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}

// `path` is UTF-8: the wide call opens any name the system holds, where the
// ANSI one would lose what the ANSI code page lacks. A path that is no valid
// UTF-8 or longer than any path buffer opens nothing.
bool ReadOnlyFile::Open(const char* path) {
    wchar_t wide[kPathSize];
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide, kPathSize) == 0)
        return false;
    HANDLE h = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    handle_ = h;
    return true;
}

bool ReadOnlyFile::Size(FileOffset* size) const {
    LARGE_INTEGER li;
    if (!GetFileSizeEx(static_cast<HANDLE>(handle_), &li)) return false;
    *size = static_cast<FileOffset>(li.QuadPart);
    return true;
}

bool ReadOnlyFile::Seek(FileOffset position) {
    LARGE_INTEGER li;
    li.QuadPart = position;
    return SetFilePointerEx(static_cast<HANDLE>(handle_), li, nullptr, FILE_BEGIN) != 0;
}

std::int32_t ReadOnlyFile::Read(void* buffer, std::int32_t count) {
    DWORD got = 0;
    if (!ReadFile(static_cast<HANDLE>(handle_), buffer, static_cast<DWORD>(count), &got, nullptr))
        return -1;
    return static_cast<std::int32_t>(got);
}

bool ReadOnlyFile::ReadFull(void* buffer, std::int32_t count) {
    auto* p = static_cast<unsigned char*>(buffer);
    while (count > 0) {
        std::int32_t n = Read(p, count);
        if (n <= 0) return false;
        p += n;
        count -= n;
    }
    return true;
}
