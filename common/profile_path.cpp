#include "common/profile_path.h"

#include <cstring>

bool ProfileCandidate(const char* modulePath, char* out, std::size_t size) {
    // Not BaseName: that keeps up to 12 characters of a longer file name,
    // which would glue them to "KALDO.INI".
    const char* slash = std::strrchr(modulePath, '\\');
    if (slash == nullptr) slash = std::strrchr(modulePath, ':');
    std::size_t folder = slash ? static_cast<std::size_t>(slash - modulePath) + 1 : 0;
    std::size_t name = std::strlen(kProfileName);
    if (folder == 0 || folder + name + 1 > size) {
        if (size > name) std::memcpy(out, kProfileName, name + 1);
        else if (size > 0) out[0] = '\0';
        return false;
    }
    std::memmove(out, modulePath, folder);
    std::memcpy(out + folder, kProfileName, name + 1);
    return true;
}

bool IsBareFileName(const char* name) { return std::strpbrk(name, "\\/:") == nullptr; }
