// The extension's settings: the two keys of section "Ambrel" in
// the KALDO.INI beside the library, "DiagMode", and the Options and About
// dialogs, answered across processes.
#include <gtest/gtest.h>

#include <string>

#include "fmext/host_support.h"
#include "support/pump.h"
#include "support/win_scratch.h"

namespace {

using fmtest::Host;

// The numbers are control ids within the Options dialog. The About dialog numbers its own
// controls, so 101 there is the version line and not a button.
constexpr int kTitleField = 102, kCommandField = 103, kDiagText = 104, kSave = 101;
constexpr char kOptions[] = "Kaldo Extension Options";

// Reads a key back from the settings file. The "(none)" default tells a key that is absent from
// one that is present but empty.
std::string Key(const std::string& key) {
    char value[256] = {};
    GetPrivateProfileStringA("Ambrel", key.c_str(), "(none)", value, sizeof value,
                             fmtest::SettingsPath().c_str());
    return value;
}

// Returns while the dialog is still open, or null if none appeared. The caller has to dismiss it
// and then wait for item 2 to finish; a second opening in the same host waits for the second
// completion, as in ItemDone(2, 2).
HWND OpenOptions(Host& host) {
    host.Choose(2);
    return fmtest::WaitForDialog(host.pid(), kOptions);
}

TEST(FmExtSettings, AFortyCharacterMenuItemGivesA31CharacterTitle) {
    const std::string forty = "0123456789abcdefghijABCDEFGHIJ0123456789";
    fmtest::WriteSettings("FManMenuItem=" + forty + "\r\n");
    Host host;
    ASSERT_TRUE(host.Start({}));
    // The first 31 of the 40 characters run through both alphabetic groups and end with the "0"
    // that follows "J".
    EXPECT_EQ(host.Line("load"), fmtest::LoadLine(forty.substr(0, 31)));
}

// The key is written with nothing after the equals sign, which must count the same as having no
// key at all.
TEST(FmExtSettings, AnEmptyMenuItemKeepsTheDefaultTitle) {
    fmtest::WriteSettings("FManMenuItem=\r\n");
    Host host;
    ASSERT_TRUE(host.Start({}));
    EXPECT_EQ(host.Line("load"), fmtest::LoadLine("Kal&do!"));
}

TEST(FmExtSettings, OptionsShowsBothValuesTheCommandCutAt126) {
    const std::string command(130, 'c');
    fmtest::WriteSettings("FManMenuItem=&Viewer\r\nFManCmdLine=" + command + "\r\n");
    Host host;
    ASSERT_TRUE(host.Start({}));
    HWND dialog = OpenOptions(host);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(fmtest::ItemText(dialog, kTitleField), "&Viewer");
    // Of the 130 characters written, the last four are dropped.
    EXPECT_EQ(fmtest::ItemText(dialog, kCommandField), command.substr(0, 126));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kSave)));
    EXPECT_EQ(fmtest::ItemText(dialog, kDiagText), "") << "no diagnostic mode";
    fmtest::Click(dialog, IDCANCEL);
    EXPECT_TRUE(host.ItemDone(2));
}

TEST(FmExtSettings, OkWithoutSaveChangesTheValuesAndNotTheFile) {
    const std::string path = fmtest::WriteSettings("FManMenuItem=Before\r\n");
    const std::string before = fmtest::ReadWholeFile(path);
    Host host;
    ASSERT_TRUE(host.Start({}));
    HWND dialog = OpenOptions(host);
    ASSERT_NE(dialog, nullptr);
    fmtest::SetItemText(dialog, kTitleField, "After");
    fmtest::SetItemText(dialog, kCommandField, "OTHER.EXE /D");
    fmtest::Click(dialog, IDOK);
    ASSERT_TRUE(host.ItemDone(2));
    // The whole file is compared, so even a rewrite that kept the values but changed the layout
    // would fail.
    EXPECT_EQ(fmtest::ReadWholeFile(path), before);

    // Opening the dialog again in the same host shows whether the values were kept in memory, as
    // the file still says "Before".
    dialog = OpenOptions(host);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(fmtest::ItemText(dialog, kTitleField), "After") << "held while loaded";
    EXPECT_EQ(fmtest::ItemText(dialog, kCommandField), "OTHER.EXE /D");
    fmtest::Click(dialog, IDCANCEL);
    ASSERT_TRUE(host.ItemDone(2, 2));
}

// Uses both ways out: the Cancel button after an edit, then WM_CLOSE on the reopened dialog, which
// must end the menu command as well.
TEST(FmExtSettings, CancelChangesNothing) {
    fmtest::WriteSettings("FManMenuItem=Kept\r\n");
    Host host;
    ASSERT_TRUE(host.Start({}));
    HWND dialog = OpenOptions(host);
    ASSERT_NE(dialog, nullptr);
    fmtest::SetItemText(dialog, kTitleField, "Lost");
    fmtest::Click(dialog, IDCANCEL);
    ASSERT_TRUE(host.ItemDone(2));
    dialog = OpenOptions(host);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(fmtest::ItemText(dialog, kTitleField), "Kept");
    PostMessageA(dialog, WM_CLOSE, 0, 0);  // closes as Cancel
    EXPECT_TRUE(host.ItemDone(2, 2));
}

TEST(FmExtSettings, SaveWritesBothKeys) {
    fmtest::WriteSettings("");
    Host host;
    ASSERT_TRUE(host.Start({}));
    HWND dialog = OpenOptions(host);
    ASSERT_NE(dialog, nullptr);
    fmtest::SetItemText(dialog, kTitleField, "Saved &Title");
    fmtest::SetItemText(dialog, kCommandField, "C:\\KALDO\\KALDO.EXE /D");
    fmtest::Click(dialog, kSave);
    ASSERT_TRUE(host.ItemDone(2));
    EXPECT_EQ(Key("FManMenuItem"), "Saved &Title");
    EXPECT_EQ(Key("FManCmdLine"), "C:\\KALDO\\KALDO.EXE /D");
    // The next load of the extension shows the saved title.
    Host again;
    // A second host loads the extension afresh, so the title can come from the file and not from
    // values held by the first.
    ASSERT_TRUE(again.Start({}));
    EXPECT_EQ(again.Line("load"), fmtest::LoadLine("Saved &Title"));
}

TEST(FmExtSettings, AReadOnlySettingsFileDisablesSave) {
    const std::string path = fmtest::WriteSettings("FManMenuItem=Fixed\r\n");
    // Set before the host starts, so the file is already read-only when the extension loads and
    // when the dialog decides on the Save button.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    Host host;
    ASSERT_TRUE(host.Start({}));
    EXPECT_EQ(host.Line("load"), fmtest::LoadLine("Fixed")) << "still read";
    HWND dialog = OpenOptions(host);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kSave)));
    fmtest::Click(dialog, IDOK);
    ASSERT_TRUE(host.ItemDone(2));
    // A read-only file cannot be opened for writing, so the attribute is cleared for the tests
    // that write settings later.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FmExtSettings, DiagModeShowsTheSettingsPath) {
    // The second argument carries the "DiagMode" line separately from the extension's own two
    // keys, which stay unset here.
    fmtest::WriteSettings("", "DiagMode=1\r\n");
    Host host;
    ASSERT_TRUE(host.Start({}));
    HWND dialog = OpenOptions(host);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(fmtest::ItemText(dialog, kDiagText), fmtest::SettingsPath());
    fmtest::Click(dialog, IDCANCEL);
    EXPECT_TRUE(host.ItemDone(2));
}

TEST(FmExtSettings, AboutShowsTheVersionLine) {
    fmtest::WriteSettings("");
    Host host;
    ASSERT_TRUE(host.Start({}));
    host.Choose(3);
    HWND dialog = fmtest::WaitForDialog(host.pid(), "About Kaldo");
    ASSERT_NE(dialog, nullptr);
    const std::string line = fmtest::ItemText(dialog, 101);
    // rfind with start position 0 can match at the beginning alone, which makes this a prefix
    // test. What stands between the parentheses is left open.
    EXPECT_EQ(line.rfind("Version 0.1.0 (", 0), 0u) << line;
    EXPECT_EQ(line.back(), ')') << line;
    fmtest::Click(dialog, IDOK);
    EXPECT_TRUE(host.ItemDone(3));
}

}  // namespace
