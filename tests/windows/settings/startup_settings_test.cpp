// The start-up's two settings steps in a prefix of their own: choosing and
// reading the file, and moving the settings out of WIN.INI.
#include <cstring>
#include <string>
#include <vector>

#include "support/win_scratch.h"
#include "viewer/window/settings/settings_file.h"
#include "viewer/window/settings/settings_startup.h"
#include "windows_dir_fixture.h"

namespace {

using StartupSettings = WindowsDirTest;

// Four keys with values a test can recognise after reading; their order is checked after the move
// as well.
const char kSection[] =
    "[Ambrel]\r\n"
    "TabLength=4\r\n"
    "Font=Arial,14\r\n"
    "WindowPos=1,2,3,4\r\n"
    "FManMenuItem=Kal&do!\r\n";

TEST_F(StartupSettings, FallsBackToWinIniThenMovesTheSectionOut) {
    // Taken before the section is added, as the text that must remain once it has been moved out.
    std::string winIniBefore = ReadWholeFile(WinIni());
    AppendToWinIni(kSection);
    // The program's folder holds no KALDO.INI, and neither do the other places searched, so
    // WIN.INI is what remains.
    ChooseAndReadSettingsBeside((OffPathDir() + "\\KALDO.EXE").c_str());
    EXPECT_STREQ(g_profilePath, "WIN.INI");
    EXPECT_EQ(g_displayOptions.tabLength, 4);
    EXPECT_STREQ(g_displayOptions.faceName, "Arial");
    // The third number of WindowPos=1,2,3,4 is the height.
    EXPECT_EQ(g_displayOptions.windowHeight, 3);
    DisplayOptions read = g_displayOptions;

    // The result counts the moved keys, here the four of kSection.
    EXPECT_EQ(MoveSettingsOutOfWinIni(), 4);
    EXPECT_STREQ(g_profilePath, "KALDO.INI");
    EXPECT_FALSE(g_profileReadOnly);
    EXPECT_EQ(std::memcmp(&g_displayOptions, &read, sizeof read), 0) << "nothing is read again";
    EXPECT_EQ(KeysOf(WindowsCopy(), "Ambrel"),
              (std::vector<std::string>{"TabLength", "Font", "WindowPos", "FManMenuItem"}));
    EXPECT_EQ(ValueOf(WindowsCopy(), "Ambrel", "Font"), "Arial,14");
    // The profile functions look for a bare file name in the Windows directory, so this reads the
    // same file as WinIni().
    EXPECT_EQ(KeysOf("WIN.INI", "Ambrel"), std::vector<std::string>{});
    // Leaving the section out of the comparison allows for a header that stays behind without
    // keys.
    EXPECT_EQ(WithoutSection(ReadWholeFile(WinIni()), "Ambrel"), winIniBefore);

    // Saves now go to the new file, and the next start finds it.
    g_displayOptions.tabLength = 6;
    EXPECT_EQ(SaveSettings("Ambrel", nullptr), 1);
    EXPECT_EQ(ValueOf(WindowsCopy(), "Ambrel", "TabLength"), "6");
    ChooseAndReadSettingsBeside((OffPathDir() + "\\KALDO.EXE").c_str());
    // The move left the bare name in use; a fresh search yields the full path, hence the
    // comparison with WindowsCopy().
    EXPECT_TRUE(SamePath(g_profilePath, WindowsCopy())) << g_profilePath;
    EXPECT_FALSE(g_profileReadOnly);
    EXPECT_EQ(g_displayOptions.tabLength, 6);
    // The file in use is no longer WIN.INI, so there is nothing to move.
    EXPECT_EQ(MoveSettingsOutOfWinIni(), 0);
}

TEST_F(StartupSettings, NoSettingsAnywhereGiveTheDefaultsAndALaterSaveMakesTheFile) {
    std::string winIniBefore = ReadWholeFile(WinIni());
    ChooseAndReadSettingsBeside((OffPathDir() + "\\KALDO.EXE").c_str());
    EXPECT_STREQ(g_profilePath, "WIN.INI");
    DisplayOptions want = DefaultDisplayOptions();
    // Reading without any stored settings still applies the character code and copies the point
    // size into the font height, so plain defaults would not match.
    ApplyCharCode(&want);
    want.logFont.lfHeight = want.pointSize;
    EXPECT_EQ(std::memcmp(&g_displayOptions, &want, sizeof want), 0);

    EXPECT_EQ(MoveSettingsOutOfWinIni(), 0);
    EXPECT_STREQ(g_profilePath, "KALDO.INI");
    EXPECT_FALSE(g_profileReadOnly);
    // The move switches the name but creates no file when there are no keys; the save below does
    // that.
    EXPECT_FALSE(FileExists(WindowsCopy()));
    EXPECT_EQ(WithoutSection(ReadWholeFile(WinIni()), "Ambrel"), winIniBefore);

    EXPECT_EQ(SavePrintSettings("Ambrel"), 1);
    EXPECT_EQ(ValueOf(WindowsCopy(), "Ambrel", "PageMargins"), "0,0,0,0");
}

TEST_F(StartupSettings, TheMoveIsOnlyForWinIni) {
    std::string copy = WorkDir() + "\\KALDO.INI";
    // WriteFile takes a name relative to the scratch folder, and the extra 1 skips the backslash:
    // with "C:\t" as the scratch folder, "C:\t\a\KALDO.INI" becomes "a\KALDO.INI".
    winscratch::WriteFile(copy.substr(winscratch::Dir().size() + 1), "[Ambrel]\r\nTabLength=7\r\n");
    // TabLength is 7 in the current folder's copy and 4 here, so the value read shows which file
    // won.
    AppendToWinIni(kSection);
    ChooseAndReadSettingsBeside((OffPathDir() + "\\KALDO.EXE").c_str());
    EXPECT_TRUE(SamePath(g_profilePath, copy)) << g_profilePath;
    EXPECT_EQ(g_displayOptions.tabLength, 7);
    EXPECT_EQ(MoveSettingsOutOfWinIni(), 0);
    EXPECT_TRUE(SamePath(g_profilePath, copy)) << g_profilePath;
    // The section in WIN.INI must survive untouched when another file was chosen.
    EXPECT_EQ(ValueOf("WIN.INI", "Ambrel", "TabLength"), "4");
    EXPECT_FALSE(FileExists(WindowsCopy()));
}

TEST_F(StartupSettings, StartsBesideTheRunningProgram) {
    std::string copy = WorkDir() + "\\KALDO.INI";
    winscratch::WriteFile(copy.substr(winscratch::Dir().size() + 1), "[Ambrel]\r\nTabLength=5\r\n");
    ChooseAndReadSettings(nullptr);
    // No copy beside the test program: the search goes on to the current folder.
    EXPECT_TRUE(SamePath(g_profilePath, copy)) << g_profilePath;
    EXPECT_EQ(g_displayOptions.tabLength, 5);
}

TEST_F(StartupSettings, AModulePathTooLongStartsFromTheBareName) {
    std::string copy = WorkDir() + "\\KALDO.INI";
    winscratch::WriteFile(copy.substr(winscratch::Dir().size() + 1), "[Ambrel]\r\nTabLength=3\r\n");
    // The path has 3 + 300 + 10 = 313 characters, beyond the 260 of MAX_PATH. The search must then
    // still find the copy in the current folder.
    std::string module = "C:\\" + std::string(300, 'x') + "\\KALDO.EXE";
    ChooseAndReadSettingsBeside(module.c_str());
    EXPECT_TRUE(SamePath(g_profilePath, copy)) << g_profilePath;
    EXPECT_EQ(g_displayOptions.tabLength, 3);
}

}  // namespace
