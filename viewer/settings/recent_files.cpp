/*
 * Keeps the recent files in a fixed array by moving whole entries. The used entries stay packed
 * from index 0, and count tells where they end; adding, removing and reading all keep to this, so
 * a reader can walk from 0 to count without meeting a gap.
 */
#include "viewer/settings/recent_files.h"

#include <cstdio>
#include <cstring>

RecentFiles g_recentFiles{};

namespace {

// Only A to Z are folded; other letters, accented ones included, must match byte for byte.
bool SameFile(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return *a == *b;
}

struct RecentKey {
    char text[12];
    explicit RecentKey(int index) { std::snprintf(text, sizeof text, "Recent%d", index + 1); }
};

}  // namespace

bool AddRecentFile(RecentFiles* recent, const char* path) {
    const size_t length = std::strlen(path);
    if (length == 0 || length > static_cast<size_t>(kRecentPathMax)) return false;
    // This is the slot the shift overwrites: the next free one, the oldest when the list is full,
    // or the duplicate's own. Adding B to A, B, C makes it 1, so A moves to slot 1, B goes first
    // and C stays.
    int last = recent->count < kRecentCount ? recent->count : kRecentCount - 1;
    for (int i = 0; i < recent->count; ++i) {
        if (SameFile(recent->path[i], path)) {
            last = i;
            break;
        }
    }
    if (last >= recent->count) recent->count = last + 1;
    for (int i = last; i > 0; --i) std::memcpy(recent->path[i], recent->path[i - 1], kPathSize);
    // The path must not point into this list, since the shift has already changed the entries.
    std::memcpy(recent->path[0], path, length + 1);
    return true;
}

void RemoveRecentFile(RecentFiles* recent, int index) {
    if (index < 0 || index >= recent->count) return;
    for (int i = index; i + 1 < recent->count; ++i)
        std::memcpy(recent->path[i], recent->path[i + 1], kPathSize);
    --recent->count;
    recent->path[recent->count][0] = '\0';
}

void ReadRecentFiles(SettingsStore* store, const char* section, RecentFiles* recent) {
    recent->count = 0;
    for (int i = 0; i < kRecentCount; ++i) {
        char* path = recent->path[recent->count];
        // Reads into the first free slot; an empty value leaves count alone, so the next key
        // reuses the slot and gaps close.
        store->GetPath(section, RecentKey(i).text, path);
        if (path[0] != '\0') ++recent->count;
    }
}

void WriteRecentFiles(SettingsStore* store, const char* section, const RecentFiles* recent) {
    ValueText held;
    store->Get(section, RecentKey(0).text, "", &held);
    if (recent->count == 0 && held.text[0] == '\0') return;
    // Keys past the list are emptied, so that removed entries do not return at the next read.
    for (int i = 0; i < kRecentCount; ++i)
        store->PutPath(section, RecentKey(i).text, i < recent->count ? recent->path[i] : "");
}
