/*
 * Settles the settings path in the caller's buffer, which is both input and output, and then tests
 * whether that file can be written. A pinned candidate stays as it came; otherwise SettleUnpinned
 * tries the other places in order. A place is copied in only when it fits whole, so a failed
 * attempt leaves the candidate intact for the next one. The write test comes last because it
 * judges whatever path the buffer then holds.
 */
#include <windows.h>

#include <cstring>

#include "common/basename.h"
#include "common/leading_number.h"
#include "common/profile_path.h"
#include "common/win/profile_win.h"

namespace {

struct FileHandle {
    HANDLE handle;
    explicit FileHandle(HANDLE h) : handle(h) {}
    ~FileHandle() {
        // CreateFileA reports failure as INVALID_HANDLE_VALUE, not null, so that is the value not
        // to close.
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
};

bool IsFile(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CopyIfFits(const char* text, char* out, std::size_t size) {
    std::size_t length = std::strlen(text);
    // The NUL needs a byte too: "WIN.INI" has 7 characters and needs a size of 8.
    if (length >= size) return false;
    std::memcpy(out, text, length + 1);
    return true;
}

bool MasterProfileSet(const char* candidate) {
    char value[128];
    // A missing file, section or key yields the default "0", so the candidate is not pinned.
    GetPrivateProfileStringA(kSetupSection, "MasterProfile", "0", value, sizeof value, candidate);
    return LeadingInt(value) == 1;
}

// The platform's standard search for a bare name, as OpenFile does it, but
// with a full-size buffer: OpenFile reports at most 127 characters.
bool SearchForFile(const char* name, char* found, DWORD size) {
    DWORD length = SearchPathA(nullptr, name, nullptr, size, found, nullptr);
    // When the buffer is too small the call returns the size it needs, so only a length below
    // `size` means a complete path.
    return length > 0 && length < size && IsFile(found);
}

bool FullPathOf(const char* path, char* out, DWORD size) {
    DWORD length = GetFullPathNameA(path, size, out, nullptr);
    return length > 0 && length < size;
}

// The file the profile functions use for `profile`: a bare name lives in
// the Windows directory.
bool ProfileLocation(const char* profile, char* out, DWORD size) {
    if (!IsBareFileName(profile)) return FullPathOf(profile, out, size);
    UINT length = GetWindowsDirectoryA(out, size);
    if (length == 0 || length >= size) return false;
    std::size_t used = length;
    // The NUL is overwritten by the separator: "C:\WINDOWS" (10) becomes 11 used. A root such as
    // "C:\" already ends in one.
    if (out[used - 1] != '\\') out[used++] = '\\';
    if (used >= size) return false;
    return CopyIfFits(profile, out + used, size - used);
}

bool MayWrite(const char* profile) {
    char path[MAX_PATH];
    if (!ProfileLocation(profile, path, sizeof path)) return false;
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
    // Attributes do not show access rights, so a real open decides; OPEN_EXISTING neither creates
    // nor empties the file.
    FileHandle file(CreateFileA(path, GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.handle != INVALID_HANDLE_VALUE;
}

// Steps after the pin: the search, then the candidate itself, then WIN.INI.
void SettleUnpinned(char* profilePath, std::size_t size) {
    char found[MAX_PATH];
    if (SearchForFile(BaseName(profilePath), found, sizeof found) &&
        CopyIfFits(found, profilePath, size))
        return;
    // The full path matters for a bare name, which the profile functions would look up in the
    // Windows directory instead of where IsFile found it.
    if (IsFile(profilePath) && FullPathOf(profilePath, found, sizeof found) &&
        CopyIfFits(found, profilePath, size))
        return;
    CopyIfFits(kWinIni, profilePath, size);
}

}  // namespace

int SelectProfile(char* profilePath, std::size_t size) {
    if (size == 0) return 1;
    // Size 0 has already returned, so the index cannot wrap; the NUL bounds every later string
    // read.
    profilePath[size - 1] = '\0';
    if (!MasterProfileSet(profilePath)) SettleUnpinned(profilePath, size);
    return MayWrite(profilePath) ? 0 : 1;
}
