/*
 * Creates, changes and deletes files for the tests inside one folder that lives as long as the
 * process. The first call of Dir makes the folder, and its static object removes the whole tree
 * when the program exits. WriteFile and SparseFile build their paths on Dir and return them, while
 * WriteAt and Remove take such a full path. Failing to open a file throws, so a test stops there
 * instead of running on without its data.
 */
#include "support/win_scratch.h"

#include <cstdio>
#include <stdexcept>

#include "viewer/window/wide_text.h"

namespace winscratch {

namespace {

// Names are UTF-8 and go through the wide functions, so that a test may
// name a file with any characters.
std::string Utf8(const std::wstring& wide) {
    // The length -1 makes the count include the terminating null, which the resize below drops.
    // When the conversion fails the buffer is one character long, so the result is an empty
    // string.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(bytes > 0 ? static_cast<size_t>(bytes) : 1, '\0');
    if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &text[0], bytes, nullptr, nullptr);
    text.resize(text.size() - 1);
    return text;
}

// Works depth first, because RemoveDirectoryW refuses a folder that still holds anything.
void RemoveTree(const std::wstring& dir) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            // Following these two entries would recurse into the folder itself and into its
            // parent. The continue still runs FindNextFileW in the loop's condition.
            if (name == L"." || name == L"..") continue;
            std::wstring path = dir + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileW refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(h, &fd));
        // An open search handle would keep the folder from going away, so it is closed before
        // RemoveDirectoryW.
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

struct Folder {
    std::string path;
    Folder() {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        char name[64];
        // Process id and tick count keep test programs running at the same time in separate
        // folders. GetTempPathA ends its path with a backslash, so the name is appended directly.
        std::snprintf(name, sizeof name, "kaldo-test-%lu-%lu", GetCurrentProcessId(),
                      GetTickCount());
        path = std::string(temp) + name;
        CreateDirectoryA(path.c_str(), nullptr);
    }
    ~Folder() { RemoveTree(WideText(path.c_str())); }
};

HANDLE Create(const std::string& path) {
    HANDLE h = CreateFileW(WideText(path.c_str()).c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path);
    return h;
}

}  // namespace

const std::string& Dir() {
    static Folder folder;
    return folder.path;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
    std::string path = Dir() + "\\" + name;
    HANDLE h = Create(path);
    DWORD written = 0;
    ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return path;
}

std::string SparseFile(const std::string& name, long long length, long long at,
                       const std::string& bytes) {
    std::string path = Dir() + "\\" + name;
    HANDLE h = Create(path);
    LARGE_INTEGER li;
    // The end is set first, so the file has its full length without the test writing the gap.
    // Bytes that reach past `length` make the file longer.
    li.QuadPart = length;
    SetFilePointerEx(h, li, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
    li.QuadPart = at;
    SetFilePointerEx(h, li, nullptr, FILE_BEGIN);
    DWORD written = 0;
    ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return path;
}

void WriteAt(const std::string& path, long long at, const std::string& bytes) {
    // OPEN_EXISTING keeps the bytes around the written range, where Create would empty the file.
    HANDLE h = CreateFileW(WideText(path.c_str()).c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    LARGE_INTEGER li;
    li.QuadPart = at;
    SetFilePointerEx(h, li, nullptr, FILE_BEGIN);
    DWORD written = 0;
    ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

void Remove(const std::string& path) { DeleteFileW(WideText(path.c_str()).c_str()); }

std::string ProgramDir() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::string s = Utf8(std::wstring(path, n));
    return s.substr(0, s.find_last_of('\\'));
}

}  // namespace winscratch
