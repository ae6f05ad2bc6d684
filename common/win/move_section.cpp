#include <windows.h>

#include <cstring>
#include <memory>
#include <new>

#include "common/win/profile_win.h"

namespace {

// Far beyond any real section; a bound so that junk cannot make us grow
// without end.
constexpr DWORD kMaxText = DWORD{1} << 20;
constexpr DWORD kFirstListSize = 3968;
constexpr DWORD kFirstValueSize = 128;

// Fetches a profile text whole, doubling the buffer while the profile
// function reports it cut (`cutMargin` below the size: 2 for name lists,
// 1 for values). Null when it cannot be had whole.
template <typename Fetch>
std::unique_ptr<char[]> FetchWhole(DWORD size, DWORD cutMargin, Fetch fetch) {
    for (; size <= kMaxText; size *= 2) {
        std::unique_ptr<char[]> text(new (std::nothrow) char[size]);
        if (!text) return nullptr;
        DWORD length = fetch(text.get(), size);
        if (length < size - cutMargin) return text;
    }
    return nullptr;
}

}  // namespace

int MoveProfileSection(const char* destFile, const char* destSection, const char* srcFile,
                       const char* srcSection) {
    std::unique_ptr<char[]> names =
        FetchWhole(kFirstListSize, 2, [&](char* out, DWORD size) {
            return GetPrivateProfileStringA(srcSection, nullptr, "", out, size, srcFile);
        });
    if (!names) return 0;
    int moved = 0;
    bool everyKey = true;
    for (const char* name = names.get(); *name != '\0'; name += std::strlen(name) + 1) {
        std::unique_ptr<char[]> value =
            FetchWhole(kFirstValueSize, 1, [&](char* out, DWORD size) {
                return GetPrivateProfileStringA(srcSection, name, "", out, size, srcFile);
            });
        if (value && WritePrivateProfileStringA(destSection, name, value.get(), destFile))
            ++moved;
        else
            everyKey = false;
    }
    if (everyKey) WritePrivateProfileStringA(srcSection, nullptr, nullptr, srcFile);
    return moved;
}
