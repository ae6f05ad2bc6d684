#include "viewer/window/settings/settings_file.h"

#include <string>

#include "viewer/settings/options.h"
#include "viewer/settings/path_value.h"
#include "viewer/settings/recent_files.h"
#include "viewer/settings/settings_keys.h"
#include "viewer/window/settings/logfont_win.h"
#include "viewer/window/wide_text.h"

char g_profilePath[kProfilePathSize] = "KALDO.INI";
bool g_profileReadOnly = true;

namespace {

// The ANSI code page holds every character of `wide`, exactly.
bool AnsiHolds(const wchar_t* wide) {
    BOOL lost = FALSE;
    const int bytes =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, &lost);
    return bytes > 0 && !lost;
}

std::wstring WideAnsi(const char* ansi) {
    const int units = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    if (units <= 1) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi, -1, &wide[0], units);
    wide.resize(static_cast<std::size_t>(units) - 1);
    return wide;
}

// Every read and write goes through the platform's profile functions, so
// the file looks exactly as the platform writes it. Write failures are
// ignored, as the saves report only the read-only case.
class ProfileFile final : public SettingsStore {
public:
    explicit ProfileFile(const char* path) : path_(path) {}
    void Get(const char* section, const char* key, const char* fallback,
             ValueText* value) override {
        GetPrivateProfileStringA(section, key, fallback, value->text, kValueSize, path_);
    }
    void Put(const char* section, const char* key, const char* value) override {
        WritePrivateProfileStringA(section, key, value, path_);
    }
    // Paths through the wide functions, which read and write the file in its
    // own encoding; a path its ANSI code page cannot hold goes marked, in
    // ASCII (path_value.h).
    void GetPath(const char* section, const char* key, char* path) override {
        path[0] = '\0';
        // One unit more than any value written: a longer one comes back cut,
        // and a cut path would name another file.
        wchar_t value[kPathValueSize + 1];
        const DWORD n = GetPrivateProfileStringW(WideAnsi(section).c_str(), WideAnsi(key).c_str(),
                                                 L"", value, kPathValueSize + 1,
                                                 WideAnsi(path_).c_str());
        char text[3 * kPathValueSize];
        if (n < static_cast<DWORD>(kPathValueSize) && Utf8FromWide(value, text, sizeof text))
            PathFromValue(text, path);
    }
    void PutPath(const char* section, const char* key, const char* path) override {
        wchar_t wide[kPathSize];
        if (!WideFromUtf8(path, wide, kPathSize)) return;
        char value[kPathValueSize];
        PathToValue(path, AnsiHolds(wide), value);
        WritePrivateProfileStringW(WideAnsi(section).c_str(), WideAnsi(key).c_str(),
                                   WideText(value).c_str(), WideAnsi(path_).c_str());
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
    WritePrintSettings(&file, section, &g_printOptions);
    return 1;
}
