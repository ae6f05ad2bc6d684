// FMEVENT_LOAD step 9 in a prefix of its own: with no "KALDO.INI" anywhere
// the extension reads its keys from WIN.INI, then moves section "Ambrel"
// into KALDO.INI of the Windows folder. The test process is the File
// Manager here: it loads a copy of the library from a folder on no search
// path and calls FMExtensionProc itself.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "windows_dir_fixture.h"
#include "fmext/fm_interface.h"
#include "support/win_scratch.h"

namespace {

class ExtensionWinIni : public WindowsDirTest {
protected:
    void SetUp() override {
        WindowsDirTest::SetUp();
        const std::string copy = OffPathDir() + "\\KALDODLL.DLL";
        CopyFileA((winscratch::ProgramDir() + "\\KALDODLL.DLL").c_str(), copy.c_str(), FALSE);
        library_ = LoadLibraryA(copy.c_str());
        if (library_ != nullptr)
            proc_ = reinterpret_cast<fm::ExtensionProc>(
                reinterpret_cast<void (*)()>(GetProcAddress(library_, "FMExtensionProc")));
    }
    void TearDown() override {
        if (library_ != nullptr) FreeLibrary(library_);
        WindowsDirTest::TearDown();
    }
    HMODULE library_ = nullptr;
    fm::ExtensionProc proc_ = nullptr;
};

TEST_F(ExtensionWinIni, ReadsTheKeysFromWinIniThenMovesTheSectionOut) {
    ASSERT_NE(proc_, nullptr);
    const std::string winIniBefore = ReadWholeFile(WinIni());
    AppendToWinIni("[Ambrel]\r\nFManMenuItem=From &WinIni\r\nFManCmdLine=OTHER.EXE /D\r\n");
    fm::Load load = {};
    load.wMenuDelta = 500;
    EXPECT_NE(proc_(nullptr, fm::kEventLoad, reinterpret_cast<LPARAM>(&load)), 0);
    EXPECT_EQ(load.dwSize, sizeof load);
    EXPECT_STREQ(load.szMenuName, "From &WinIni");
    EXPECT_NE(load.hMenu, nullptr);
    EXPECT_EQ(KeysOf(WindowsCopy(), "Ambrel"),
              (std::vector<std::string>{"FManMenuItem", "FManCmdLine"}));
    EXPECT_EQ(ValueOf(WindowsCopy(), "Ambrel", "FManCmdLine"), "OTHER.EXE /D");
    EXPECT_EQ(KeysOf("WIN.INI", "Ambrel"), std::vector<std::string>{});
    EXPECT_EQ(WithoutSection(ReadWholeFile(WinIni()), "Ambrel"), winIniBefore);
    if (load.hMenu != nullptr) DestroyMenu(load.hMenu);
}

TEST_F(ExtensionWinIni, NoSettingsAnywhereGiveTheDefaultTitle) {
    ASSERT_NE(proc_, nullptr);
    fm::Load load = {};
    EXPECT_NE(proc_(nullptr, fm::kEventLoad, reinterpret_cast<LPARAM>(&load)), 0);
    EXPECT_STREQ(load.szMenuName, "Kal&do!");
    if (load.hMenu != nullptr) DestroyMenu(load.hMenu);
}

}  // namespace
