/*
 * Saves the global option records and profile choice in SetUp, starts the test from defaults, and
 * restores the saved values in TearDown. Between the two, a test typically writes a file with
 * NewFile, points the globals at it with UseProfile, and inspects the result. KeysOf and ValueOf
 * ask the profile API, while ReadWholeFile and WithoutSection work on raw text, so damage outside
 * a section shows too.
 */
#include "settings_fixture.h"

#include <cstring>
#include <memory>

#include "support/win_scratch.h"
#include "viewer/window/settings/settings_file.h"

std::string ReadWholeFile(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "";
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(h);
    return text;
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string WithoutSection(const std::string& text, const std::string& section) {
    std::string out;
    bool inside = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A line keeps its newline, so the kept lines join up byte for byte; a last line without
        // one runs to the end of the text.
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(at, end - at);
        std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] == '[') {
            std::size_t close = line.find(']', first);
            std::string name = line.substr(first + 1, close == std::string::npos
                                                          ? std::string::npos
                                                          : close - first - 1);
            // For "[Ambrel]\r\n", first is 0 and close is 7, so the six characters from index 1
            // are compared, ignoring case as the profile functions do. Each header decides anew,
            // so repeated sections are all dropped.
            inside = lstrcmpiA(name.c_str(), section.c_str()) == 0;
        }
        if (!inside) out += line;
        at = end;
    }
    return out;
}

std::vector<std::string> KeysOf(const std::string& file, const char* section) {
    std::vector<char> list(1 << 16);
    GetPrivateProfileStringA(section, nullptr, "", list.data(), static_cast<DWORD>(list.size()),
                             file.c_str());
    std::vector<std::string> keys;
    // The list is a run of terminated names closed by an empty one; a missing section gives an
    // empty list at once.
    for (const char* p = list.data(); *p; p += std::strlen(p) + 1) keys.push_back(p);
    return keys;
}

std::string ValueOf(const std::string& file, const char* section, const char* key) {
    std::vector<char> value(1 << 16);
    // The default text tells a missing key from one with an empty value.
    GetPrivateProfileStringA(section, key, "<absent>", value.data(),
                             static_cast<DWORD>(value.size()), file.c_str());
    return value.data();
}

void SettingsTest::SetUp() {
    savedDisplay_ = g_displayOptions;
    savedPrint_ = g_printOptions;
    savedPath_ = g_profilePath;
    savedReadOnly_ = g_profileReadOnly;
    g_displayOptions = DefaultDisplayOptions();
    g_printOptions = DefaultPrintOptions();
}

void SettingsTest::TearDown() {
    g_displayOptions = savedDisplay_;
    g_printOptions = savedPrint_;
    // The text came out of this same array, so it fits.
    std::strcpy(g_profilePath, savedPath_.c_str());
    g_profileReadOnly = savedReadOnly_;
}

std::string SettingsTest::NewFile(const std::string& suffix, const std::string& text) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + suffix;
    // Parameterised test names contain slashes, which would read as folders.
    for (char& c : name)
        if (c == '/') c = '_';
    if (!suffix.empty() && suffix[0] == '\\') {
        // With suffix "\a.ini" and name "S.T\a.ini", 9 - 6 leaves the folder "S.T", which must
        // exist before the file is written.
        std::string folder = name.substr(0, name.size() - suffix.size());
        CreateDirectoryA((winscratch::Dir() + "\\" + folder).c_str(), nullptr);
    }
    return winscratch::WriteFile(name, text);
}

void SettingsTest::UseProfile(const std::string& path, bool readOnly) {
    // Strictly less leaves room for the terminator.
    ASSERT_LT(path.size(), sizeof g_profilePath);
    std::strcpy(g_profilePath, path.c_str());
    g_profileReadOnly = readOnly;
}
