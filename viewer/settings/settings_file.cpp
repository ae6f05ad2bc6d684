/*
 * Ties the process-wide option records to a profile file through the Windows profile functions.
 * Reading and saving each build a short-lived store on the current path and hand it, with the
 * records, to the code that knows the keys. A save returns 0 without writing while the file counts
 * as read-only, else 1.
 */
#include "viewer/settings/settings_file.h"

#include "viewer/settings/logfont_win.h"
#include "viewer/settings/options.h"
#include "viewer/settings/recent_files.h"
#include "viewer/settings/settings_keys.h"

char g_profilePath[kProfilePathSize] = "KALDO.INI";
// Starts true, so nothing is saved until other code clears it.
bool g_profileReadOnly = true;

namespace {

// Every read and write goes through the platform's profile functions, so
// the file looks exactly as the platform writes it. Write failures are
// ignored, as the saves report only the read-only case.
class ProfileFile final : public SettingsStore {
public:
    // Keeps the pointer and not a copy, so the path must outlive the store.
    explicit ProfileFile(const char* path) : path_(path) {}
    void Get(const char* section, const char* key, const char* fallback,
             ValueText* value) override {
        GetPrivateProfileStringA(section, key, fallback, value->text, kValueSize, path_);
    }
    void Put(const char* section, const char* key, const char* value) override {
        WritePrivateProfileStringA(section, key, value, path_);
    }

private:
    const char* path_;
};

}  // namespace

void ReadSettings(const char* section) {
    ProfileFile file(g_profilePath);
    ReadSettingsFrom(&file, section, &g_displayOptions, &g_printOptions);
    ReadRecentFiles(&file, section, &g_recentFiles);
}

int SaveSettings(const char* section, HWND window) {
    if (g_profileReadOnly) return 0;
    WindowBox box;
    // Stays null when saving the position is off, there is no window or its rectangle cannot be
    // read; the stored position is then left as it was.
    const WindowBox* position = nullptr;
    RECT rect;
    if (g_displayOptions.savePos != 0 && window != nullptr && GetWindowRect(window, &rect)) {
        box = BoxFromEdges(rect.left, rect.top, rect.right, rect.bottom);
        position = &box;
    }
    ProfileFile file(g_profilePath);
    WriteDisplaySettings(&file, section, &g_displayOptions, &g_printOptions, position);
    WriteRecentFiles(&file, section, &g_recentFiles);
    return 1;
}

int SavePrintSettings(const char* section) {
    if (g_profileReadOnly) return 0;
    ProfileFile file(g_profilePath);
    // Writes the print keys alone, so unsaved display changes do not reach the file.
    WritePrintSettings(&file, section, &g_printOptions);
    return 1;
}
