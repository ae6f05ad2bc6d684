// ReadSettings, SaveSettings and SavePrintSettings on real files through the
// platform's profile functions. Every file is a full path in the scratch
// folder, so these tests run in the shared prefix.
#include <cstring>
#include <string>
#include <vector>

#include "common/win/profile_win.h"
#include "settings_fixture.h"
#include "viewer/engine/engine.h"
#include "viewer/settings/recent_files.h"
#include "viewer/window/settings/logfont_win.h"
#include "viewer/window/settings/settings_file.h"

namespace {

using SettingsFile = SettingsTest;

// Nearly every value is empty, too short, out of range or no number; the first test below gives
// the outcome for each.
const char kOddFile[] =
    "[Ambrel]\r\n"
    "Options1=\r\n"
    "Format=1\r\n"
    "CharCode=2\r\n"
    "TabLength=300\r\n"
    "LineLength=3\r\n"
    "VertScroll=258\r\n"
    "HorzScroll=255\r\n"
    "PageMargins=50\r\n"
    "WindowPos=10,20\r\n"
    "EscExit=99999999999\r\n"
    "SavePos=-99999999999\r\n"
    "FontWeight=garbage\r\n"
    "FontItalic=257\r\n"
    "PrintOptions=4294967295\r\n"
    "[Kaldo Setup]\r\n"
    "DiagMode=1\r\n";

TEST_F(SettingsFile, ReadsTheValuesThroughTheProfileFunctions) {
    UseProfile(NewFile(".ini", kOddFile), false);
    ReadSettings("Ambrel");
    const DisplayOptions& d = g_displayOptions;
    EXPECT_EQ(d.diagMode, 1);
    // The empty Options1 line still gives DF_WRAP and DF_SPARE, and CharCode=2 brings in
    // DF_CODE_EBCDIC.
    EXPECT_EQ(d.formatFlags[1], DF_WRAP | DF_SPARE | DF_CODE_EBCDIC);
    EXPECT_EQ(d.format, 1);
    // Format=1 selects which of the three flag sets becomes the current one.
    EXPECT_EQ(d.flags, d.formatFlags[1]);
    EXPECT_EQ(d.charCode, 2);
    // Values outside the range go to the nearest limit: 300 down to 255, and a line length of 3 up
    // to 8.
    EXPECT_EQ(d.tabLength, 255);
    EXPECT_EQ(d.lineLength, 8);
    // 258 comes out as 2, which is 258 - 256, and 255 comes out as 0, so these two are not simply
    // capped like the tab length.
    EXPECT_EQ(d.vertScroll, 2);
    EXPECT_EQ(d.horzScroll, 0);
    // A single number sets the top margin only; the others become 0.
    EXPECT_EQ(g_printOptions.marginTop, 50);
    EXPECT_EQ(g_printOptions.marginLeft, 0);
    EXPECT_EQ(g_printOptions.marginRight, 0);
    EXPECT_EQ(g_printOptions.marginBottom, 0);
    // WindowPos lists top, left, height and width in this order, and the two missing numbers
    // become 0.
    EXPECT_EQ(d.windowTop, 10);
    EXPECT_EQ(d.windowLeft, 20);
    EXPECT_EQ(d.windowHeight, 0);
    EXPECT_EQ(d.windowWidth, 0);
    // Numbers too large for 32 bits stop at the limit of their sign and do not wrap round.
    EXPECT_EQ(d.escExit, INT32_MAX);
    EXPECT_EQ(d.savePos, INT32_MIN);
    EXPECT_EQ(d.logFont.lfWeight, 0);
    EXPECT_EQ(d.logFont.lfItalic, 1);
    // 4294967295 has all 32 bits set; only those in 0x30F are kept.
    EXPECT_EQ(g_printOptions.flags, 0x30Fu);
}

struct FontLine {
    const char* name;
    std::string value;
    std::string face;
    std::int32_t size;
};

void PrintTo(const FontLine& f, std::ostream* os) { *os << f.name; }

class FontLines : public SettingsTest, public ::testing::WithParamInterface<FontLine> {};

// The face name and the size are each stored twice, in the options and in the logical font, and
// reading must keep the two in step. After reading, lfHeight holds the point size itself.
TEST_P(FontLines, GiveFaceAndSize) {
    UseProfile(NewFile(".ini", "[Ambrel]\r\nFont=" + GetParam().value + "\r\n"), false);
    ReadSettings("Ambrel");
    EXPECT_STREQ(g_displayOptions.faceName, GetParam().face.c_str());
    EXPECT_STREQ(g_displayOptions.logFont.lfFaceName, GetParam().face.c_str());
    EXPECT_EQ(g_displayOptions.pointSize, GetParam().size);
    EXPECT_EQ(g_displayOptions.logFont.lfHeight, GetParam().size);
}

// The comma separates face and size. Without one the size is 10, and a given size is held between
// 1 and 240, even if the number is too large for an integer. A face is cut to 31 characters, which
// leaves room for the closing zero in a 32-character field.
INSTANTIATE_TEST_SUITE_P(
    Table, FontLines,
    ::testing::Values(FontLine{"NoComma", "Arial", "Arial", 10},
                      FontLine{"NoFace", ",12", "", 12},
                      FontLine{"SizeZero", "Courier,0", "Courier", 1},
                      FontLine{"SizeTooBig", "Courier,300", "Courier", 240},
                      FontLine{"FaceOf40", std::string(40, 'F') + ",14", std::string(31, 'F'), 14},
                      // The platform hands over 127 characters: the comma lies beyond.
                      FontLine{"ValueOf200", std::string(130, 'L') + ",20", std::string(31, 'L'),
                               10},
                      FontLine{"HugeNumber", "Courier,99999999999999999999", "Courier", 240}),
    [](const ::testing::TestParamInfo<FontLine>& info) { return std::string(info.param.name); });

struct JunkFile {
    const char* name;
    std::string bytes;
};

void PrintTo(const JunkFile& j, std::ostream* os) { *os << j.name; }

// A generator with a fixed seed, so the same 6000 bytes come out on each run and a failure can be
// repeated. The unsigned arithmetic wraps by definition, and the shift takes the upper bits
// because the low bits of such a generator repeat quickly.
std::string BinaryJunk() {
    std::string bytes;
    unsigned seed = 12345;
    for (int i = 0; i < 6000; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 16);
    }
    return bytes;
}

class JunkFiles : public SettingsTest, public ::testing::WithParamInterface<JunkFile> {};

// A file without a usable section must act like an empty one, and a later save must still create a
// section that can be read back.
TEST_P(JunkFiles, GiveTheDefaultsAndStillTakeASave) {
    std::string path = NewFile(".ini", GetParam().bytes);
    UseProfile(path, false);
    ReadSettings("Ambrel");
    DisplayOptions want = DefaultDisplayOptions();
    // ReadSettings also applies the character code and copies the point size into lfHeight, so the
    // plain defaults need the same two steps before they can match.
    ApplyCharCode(&want);
    want.logFont.lfHeight = want.pointSize;
    // Comparing the bytes covers fields that the test does not name.
    EXPECT_EQ(std::memcmp(&g_displayOptions, &want, sizeof want), 0);
    PrintOptions wantPrint = DefaultPrintOptions();
    EXPECT_EQ(std::memcmp(&g_printOptions, &wantPrint, sizeof wantPrint), 0);

    g_displayOptions.tabLength = 3;
    g_printOptions.marginLeft = 77;
    EXPECT_EQ(SaveSettings("Ambrel", nullptr), 1);
    EXPECT_EQ(SavePrintSettings("Ambrel"), 1);
    // The defaults go back in before the second read, so 3 and 77 can come only from the file.
    g_displayOptions = DefaultDisplayOptions();
    g_printOptions = DefaultPrintOptions();
    ReadSettings("Ambrel");
    EXPECT_EQ(g_displayOptions.tabLength, 3);
    EXPECT_EQ(g_printOptions.marginLeft, 77);
}

// In three of the cases a TabLength=3 line stands outside a proper section, before any header or
// after a broken one, and must not be taken. NulInside passes its length of 24, because a plain C
// string would end after "[Amb".
INSTANTIATE_TEST_SUITE_P(
    Table, JunkFiles,
    ::testing::Values(JunkFile{"Binary", BinaryJunk()}, JunkFile{"Empty", ""},
                      JunkFile{"KeysWithoutSection", "TabLength=3\r\nFormat=2\r\n"},
                      JunkFile{"OnlyOtherSections", "[Other]\r\nTabLength=3\r\n[More]\r\n"},
                      JunkFile{"BrokenHeader", "[Ambrel\r\nTabLength=3\r\n"},
                      JunkFile{"NulInside", std::string("[Amb\0rel]\r\nTabLength=3\r\n", 24)}),
    [](const ::testing::TestParamInfo<JunkFile>& info) { return std::string(info.param.name); });

// Sample records as the dialogs leave them: only fields a save writes.
void SetSample() {
    // The values differ from one another where they can, so that two swapped fields would show up
    // in a comparison.
    DisplayOptions& d = g_displayOptions;
    d.format = 2;
    d.charCode = 1;
    d.formatFlags[0] = DF_WRAP | DF_BACKGROUND;
    d.formatFlags[1] = DF_FIXED_LENGTH;
    d.formatFlags[2] = DF_EXPAND_TABS | DF_SPARE;
    // Runs after the flag sets are filled and before flags is copied from one of them, so the copy
    // includes the character code.
    ApplyCharCode();
    // The index matches format, since reading sets flags from the set that format selects.
    d.flags = d.formatFlags[2];
    d.lineLength = 80;
    d.tabLength = 4;
    d.vertScroll = 1;
    d.horzScroll = 2;
    d.escExit = 1;
    d.savePos = 0;
    std::strcpy(d.faceName, "Lucida Console");
    std::strcpy(d.logFont.lfFaceName, "Lucida Console");
    d.pointSize = 12;
    // Equal to pointSize, as ReadSettings leaves it; another height would not survive a save and a
    // read.
    d.logFont.lfHeight = 12;
    d.logFont.lfWeight = 700;
    d.logFont.lfItalic = 1;
    d.windowTop = 5;
    d.windowLeft = 6;
    d.windowHeight = 300;
    d.windowWidth = 400;
    g_printOptions.flags = PO_DATETIME | PO_EJECT_FF;
    g_printOptions.marginTop = 50;
    g_printOptions.marginLeft = 75;
    g_printOptions.marginRight = 100;
    g_printOptions.marginBottom = 125;
}

// Without a window SaveSettings writes no WindowPos. The file therefore starts with the position
// that SetSample uses, or the records would differ after reading.
TEST_F(SettingsFile, ASaveReadBackGivesTheSameRecords) {
    UseProfile(NewFile(".ini", "[Ambrel]\r\nWindowPos=5,6,300,400\r\n"), false);
    SetSample();
    DisplayOptions saved = g_displayOptions;
    PrintOptions savedPrint = g_printOptions;
    EXPECT_EQ(SaveSettings("Ambrel", nullptr), 1);
    EXPECT_EQ(SavePrintSettings("Ambrel"), 1);

    // Clears the sample from memory, so that the records compared below must come from the file.
    g_displayOptions = DefaultDisplayOptions();
    g_printOptions = DefaultPrintOptions();
    ReadSettings("Ambrel");
    EXPECT_EQ(std::memcmp(&g_displayOptions, &saved, sizeof saved), 0);
    EXPECT_EQ(std::memcmp(&g_printOptions, &savedPrint, sizeof savedPrint), 0);
}

// The recent files keep paths of any characters and length: a path the
// file's ANSI code page holds is written in it, as before; any other is
// written marked, in ASCII; all come back as they went in.
TEST_F(SettingsFile, RecentPathsOfAnyCharactersSurviveASaveAndARead) {
    const std::string file = NewFile(".ini", "[Ambrel]\r\n");
    UseProfile(file, false);
    // Paths are held as UTF-8 in memory, whatever form the file gives them.
    const std::string cyrillic = "C:\\\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt";  // Отчёт.txt
    const std::string greek = "C:\\\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5 file.txt";
    const std::string cafe = "C:\\caf\xC3\xA9\\a.txt";  // café: in the ANSI code page
    const std::string longPath = "C:\\" + std::string(200, 'l') + ".txt";
    const std::vector<std::string> paths = {cyrillic, greek, cafe, longPath};
    g_recentFiles = RecentFiles{};
    // Added from last to first, because the newest entry goes to the front. The Cyrillic path is
    // added last and becomes Recent1.
    for (auto p = paths.rbegin(); p != paths.rend(); ++p) ASSERT_TRUE(AddRecentFile(&g_recentFiles, p->c_str()));
    EXPECT_EQ(SaveSettings("Ambrel", nullptr), 1);

    const std::string text = ReadWholeFile(file);
    // In a marked path the bytes outside ASCII are written as a percent sign and two hex digits,
    // D0 9E as %D0%9E. Backslash, colon and, in the Greek path, the space stay as they are.
    EXPECT_NE(text.find("Recent1=utf-8:C:\\%D0%9E%D1%82%D1%87%D1%91%D1%82.txt\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Recent2=utf-8:C:\\%CE%BA%CF%8C%CF%83%CE%BC%CE%B5 file.txt\r\n"),
              std::string::npos);
    // The two UTF-8 bytes C3 A9 become the single byte E9, and the path has no marker.
    EXPECT_NE(text.find("Recent3=C:\\caf\xE9\\a.txt\r\n"), std::string::npos)
        << "in the ANSI code page, as an older reader takes it";
    // This path has 3 + 200 + 4 = 207 characters and must be written without being cut.
    EXPECT_NE(text.find("Recent4=" + longPath + "\r\n"), std::string::npos);

    g_recentFiles = RecentFiles{};
    ReadSettings("Ambrel");
    ASSERT_EQ(g_recentFiles.count, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::string(g_recentFiles.path[i]), paths[static_cast<size_t>(i)]);
    // The list is global; entries left in it would add Recent lines to the saves of later tests.
    g_recentFiles = RecentFiles{};
}

TEST_F(SettingsFile, SaveSettingsWritesExactlyItsKeys) {
    std::string path = NewFile(".ini", "");
    UseProfile(path, false);
    SetSample();
    EXPECT_EQ(SaveSettings("Ambrel", nullptr), 1);
    // WindowPos is missing because no window is passed, and PageMargins because only
    // SavePrintSettings writes it. PrintOptions is written by both functions. The comparison
    // includes the order of the keys.
    const std::vector<std::string> keys = {
        "Options0", "Options1",   "Options2",   "PrintOptions", "Format",
        "CharCode", "LineLength", "TabLength",  "VertScroll",   "HorzScroll",
        "EscExit",  "SavePos",    "Font",       "FontWeight",   "FontItalic"};
    EXPECT_EQ(KeysOf(path, "Ambrel"), keys);
    EXPECT_EQ(ValueOf(path, "Ambrel", "Font"), "Lucida Console,12");
    // Flags are saved as one decimal number: 98 is 64 + 32 + 2, the third flag set after
    // ApplyCharCode has worked on it.
    EXPECT_EQ(ValueOf(path, "Ambrel", "Options2"), "98");
    // DiagMode is read from this section, but a save must not write it.
    EXPECT_EQ(KeysOf(path, "Kaldo Setup"), std::vector<std::string>{});

    // A second, empty file, so that the keys found in it come from SavePrintSettings alone.
    std::string print = NewFile(".print.ini", "");
    UseProfile(print, false);
    EXPECT_EQ(SavePrintSettings("Ambrel"), 1);
    EXPECT_EQ(KeysOf(print, "Ambrel"), (std::vector<std::string>{"PrintOptions", "PageMargins"}));
    // The order in the file is top, left, right, bottom.
    EXPECT_EQ(ValueOf(print, "Ambrel", "PageMargins"), "50,75,100,125");
    EXPECT_EQ(ValueOf(print, "Ambrel", "PrintOptions"), "257");
}

// A window whose outer rectangle is known.
struct PopupWindow {
    HWND handle;
    // A popup without border or caption has exactly the size it is given, and it is never shown.
    PopupWindow(int x, int y, int width, int height)
        : handle(CreateWindowExA(0, "STATIC", "", WS_POPUP, x, y, width, height, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr)) {}
    ~PopupWindow() {
        if (handle) DestroyWindow(handle);
    }
};

struct PositionCase {
    const char* name;
    std::int32_t savePos;
    bool window;
    const char* windowPos;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class WindowPosition : public SettingsTest, public ::testing::WithParamInterface<PositionCase> {};

// The file starts with 1,2,3,4, so an unchanged value proves that nothing was written. The popup
// stands at x 20, y 10 and is 300 wide and 200 high, which is saved as 10,20,200,300: the vertical
// number comes first in both pairs.
TEST_P(WindowPosition, IsWrittenOnlyWithSavePosAndAWindow) {
    std::string path = NewFile(".ini", "[Ambrel]\r\nWindowPos=1,2,3,4\r\n");
    UseProfile(path, false);
    PopupWindow popup(20, 10, 300, 200);
    ASSERT_NE(popup.handle, nullptr);
    g_displayOptions.savePos = GetParam().savePos;
    // The save succeeds with or without a position to write.
    EXPECT_EQ(SaveSettings("Ambrel", GetParam().window ? popup.handle : nullptr), 1);
    EXPECT_EQ(ValueOf(path, "Ambrel", "WindowPos"), GetParam().windowPos);
    EXPECT_EQ(ValueOf(path, "Ambrel", "SavePos"), std::to_string(GetParam().savePos));
}

// Any value other than 0 turns saving on, so -7 acts like 1 and is itself stored unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowPosition,
    ::testing::Values(PositionCase{"SavePosOffWithWindow", 0, true, "1,2,3,4"},
                      PositionCase{"SavePosOnWithWindow", 1, true, "10,20,200,300"},
                      PositionCase{"SavePosOnWithoutWindow", 1, false, "1,2,3,4"},
                      PositionCase{"AnyNonZeroSavePos", -7, true, "10,20,200,300"}),
    [](const ::testing::TestParamInfo<PositionCase>& info) {
        return std::string(info.param.name);
    });

// The [Other] section repeats the names TabLength and Font, so a write that went to the wrong
// section would be noticed.
TEST_F(SettingsFile, SavesChangeNothingOutsideTheirSection) {
    const std::string original =
        "; settings\r\n"
        "[Kaldo Setup]\r\n"
        "MasterProfile=1\r\n"
        "DiagMode=0\r\n"
        "[Ambrel]\r\n"
        "TabLength=2\r\n"
        "FManMenuItem=Kal&do!\r\n"
        "[Other]\r\n"
        "TabLength=9\r\n"
        "Font=Arial,30\r\n";
    std::string path = NewFile(".ini", original);
    UseProfile(path, false);
    SetSample();
    // With this and a window, WindowPos is written too, so the check covers every key a save can
    // write.
    g_displayOptions.savePos = 1;
    PopupWindow popup(0, 0, 100, 100);
    EXPECT_EQ(SaveSettings("Ambrel", popup.handle), 1);
    EXPECT_EQ(SavePrintSettings("Ambrel"), 1);
    EXPECT_EQ(WithoutSection(ReadWholeFile(path), "Ambrel"), WithoutSection(original, "Ambrel"));
    // A key in the same section that the save does not know must survive as well.
    EXPECT_EQ(ValueOf(path, "Ambrel", "FManMenuItem"), "Kal&do!");
    EXPECT_EQ(ValueOf(path, "Ambrel", "TabLength"), "4");
}

TEST_F(SettingsFile, AWriteProtectedFileIsReadButNeverWritten) {
    // MasterProfile=1 makes SelectProfile keep this path, so no copy found elsewhere can take its
    // place.
    std::string path = NewFile("\\KALDO.INI",
                               "[Kaldo Setup]\r\nMasterProfile=1\r\n[Ambrel]\r\nTabLength=6\r\n");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    std::string before = ReadWholeFile(path);

    char profile[kProfilePathSize];
    std::strcpy(profile, path.c_str());
    EXPECT_EQ(SelectProfile(profile, sizeof profile), 1);
    EXPECT_STREQ(profile, path.c_str());
    // The read-only result is handed on here; both saves then return 0.
    UseProfile(profile, true);
    ReadSettings("Ambrel");
    EXPECT_EQ(g_displayOptions.tabLength, 6);

    SetSample();
    PopupWindow popup(0, 0, 100, 100);
    // SetSample turns position saving off; it is turned on again so that this write is tried too.
    g_displayOptions.savePos = 1;
    EXPECT_EQ(SaveSettings("Ambrel", popup.handle), 0);
    EXPECT_EQ(SavePrintSettings("Ambrel"), 0);
    EXPECT_EQ(ReadWholeFile(path), before);
    // Cleared so that the file can be deleted afterwards.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The counterpart of the test above: the same kind of file without the attribute gives 0.
TEST_F(SettingsFile, AWritableFileIsNotReadOnly) {
    std::string path = NewFile("\\KALDO.INI", "[Kaldo Setup]\r\nMasterProfile=1\r\n");
    char profile[kProfilePathSize];
    std::strcpy(profile, path.c_str());
    EXPECT_EQ(SelectProfile(profile, sizeof profile), 0);
    EXPECT_STREQ(profile, path.c_str());
}

TEST(LogFont, CopiesToAndFromLogFontA) {
    // Starts zeroed, so the fields not set below have known values in the comparison at the end.
    LogFont font = {};
    font.lfHeight = -13;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 1;
    font.lfPitchAndFamily = 49;
    std::strcpy(font.lfFaceName, "Courier New");
    // Left uninitialised, like the record for the way back, so a field that a conversion skipped
    // could hold anything.
    LOGFONTA platform;
    ToLogFontA(&font, &platform);
    EXPECT_EQ(platform.lfHeight, -13);
    EXPECT_EQ(platform.lfWeight, 700);
    EXPECT_EQ(platform.lfItalic, 1);
    EXPECT_EQ(platform.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(platform.lfPitchAndFamily, 49);
    EXPECT_STREQ(platform.lfFaceName, "Courier New");
    LogFont back;
    FromLogFontA(&platform, &back);
    // Compares the whole record, including the unused part of the face name after its closing
    // zero.
    EXPECT_EQ(std::memcmp(&back, &font, sizeof font), 0);
}

}  // namespace
