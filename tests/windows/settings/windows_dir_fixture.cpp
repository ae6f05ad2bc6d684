/*
 * Gives each test a controlled search path for KALDO.INI and undoes its changes to the Windows
 * directory. SetUp records WIN.INI and the current folder before altering anything, then makes an
 * empty folder current and asserts that no stray copy could be found first. TearDown reverses this
 * and leaves the option globals to the base class last.
 */
#include "windows_dir_fixture.h"

#include <windows.h>

#include "support/win_scratch.h"

namespace {

// CREATE_ALWAYS empties an existing file, so the bytes given become its whole content.
void WriteBytes(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

std::string TestFolder(const char* leaf) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    std::string base = winscratch::Dir() + "\\" + name;
    // CreateDirectoryA makes one level at a time, so the base comes first; a folder that already
    // exists just makes the call fail, which is fine here.
    CreateDirectoryA(base.c_str(), nullptr);
    std::string folder = base + "\\" + leaf;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

}  // namespace

bool SamePath(const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

void WindowsDirTest::SetUp() {
    SettingsTest::SetUp();
    char path[MAX_PATH];
    GetWindowsDirectoryA(path, sizeof path);
    windowsDir_ = path;
    // ReadWholeFile gives "" for a missing file and an empty one alike; this flag lets TearDown
    // choose between deleting and rewriting.
    hadWinIni_ = FileExists(WinIni());
    savedWinIni_ = ReadWholeFile(WinIni());
    DeleteFileA(WindowsCopy().c_str());
    GetCurrentDirectoryA(sizeof path, path);
    savedCwd_ = path;
    workDir_ = TestFolder("current-folder");
    offPathDir_ = TestFolder("program");
    ASSERT_TRUE(SetCurrentDirectoryA(workDir_.c_str()));
    // The search looks beside the running program first.
    ASSERT_FALSE(FileExists(winscratch::ProgramDir() + "\\KALDO.INI"))
        << "a KALDO.INI beside the test program hides what these tests look for";
    GetSystemDirectoryA(path, sizeof path);
    ASSERT_FALSE(FileExists(std::string(path) + "\\KALDO.INI"));
}

void WindowsDirTest::TearDown() {
    SetCurrentDirectoryA(savedCwd_.c_str());
    DeleteFileA(WindowsCopy().c_str());
    if (hadWinIni_) WriteBytes(WinIni(), savedWinIni_);
    else DeleteFileA(WinIni().c_str());
    SettingsTest::TearDown();
}

void WindowsDirTest::AppendToWinIni(const std::string& text) {
    // The old content is read in full before WriteBytes truncates the file.
    WriteBytes(WinIni(), ReadWholeFile(WinIni()) + text);
}
