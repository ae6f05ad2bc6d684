// UTF-8 and UTF-16 text in the real window: the byte-order mark (or UTF-8
// without one) picks the code, the code menu switches it, the page is painted legibly with the wide
// text function (a capture is written beside the test program as
// unicode-page.bmp), and a copy gives the same characters back.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "command_support.h"
#include "shared/utf8_subparts.h"
#include "support/win_scratch.h"
#include "viewer/engine/unicode.h"

namespace {

using cmdtest::Capture;
using cmdtest::Click;

const std::string kBom = "\xEF\xBB\xBF";
// UTF-8 bytes are spelled as escapes, so the strings do not depend on the encoding of this source.
// The tests below use these lines by index and by column: changing the order or a prefix such as
// "CJK: " moves the ink checks and the copy expectations.
const char* const kLines[] = {
    "Latin: caf\xC3\xA9 na\xC3\xAFve",
    "Greek: \xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4 \xCE\xA9\xCE\xA8",
    "CJK: \xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6 \xE6\xBC\xA2\xE5\xAD\x97",
    "Emoji: \xF0\x9F\x98\x80 \xF0\x9F\x9A\x80 ok",
    "Marks: e\xCC\x81 a\xCC\x8A",
};

std::string MixedFile(bool bom) {
    std::string s = bom ? kBom : "";
    for (const char* line : kLines) s += std::string(line) + "\r\n";
    return s;
}

// The expected clipboard text, converted by the system rather than by the viewer's own decoder.
// One UTF-16 unit per input byte is always room enough: a two-byte letter gives one unit and a
// four-byte emoji gives two. The final resize cuts the buffer to the units written.
std::wstring Wide(const std::string& utf8) {
    std::wstring w(utf8.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                      &w[0], static_cast<int>(w.size()));
    w.resize(static_cast<size_t>(n));
    return w;
}

// g_displayOptions is global and these tests change its code, detection and line-end settings.
// Resetting on both sides keeps a test from inheriting a code and from leaving one to whatever
// test runs next.
class UnicodeText : public ::testing::Test {
protected:
    void SetUp() override { ResetOptions(); }
    void TearDown() override { ResetOptions(); }
};

TEST_F(UnicodeText, AByteOrderMarkPicksTheCode) {
    // The UTF-16 byte strings are given with their length, 4, because they hold a zero byte at
    // which a plain C string would end. The first is split after \xFE, as the letter a would
    // otherwise be read as a further hex digit of the escape.
    struct Case {
        std::string bytes;
        int code;
    } const cases[] = {{MixedFile(true), 3},
                       {std::string("\xFF\xFE" "a\0", 4), 4},
                       {std::string("\xFE\xFF\0a", 4), 5},
                       {MixedFile(false), 3},  // UTF-8 without a mark
                       {"plain ASCII\r\n", 0}};
    for (const Case& c : cases) {
        ViewerWindow w;
        // Loading the previous case may have left its code in the global options, so each pass
        // starts again from 0.
        g_displayOptions.charCode = 0;
        ApplyCharCode();
        w.Load(winscratch::WriteFile("bom.txt", c.bytes));
        EXPECT_EQ(g_displayOptions.charCode, c.code);
        // The flags must agree with charCode. Codes 3, 4 and 5 map to 1, 2 and 3 here, and a code
        // that is not Unicode gives 0.
        EXPECT_EQ(UnicodeCodeOf(g_displayOptions.flags), c.code == 0 ? 0 : c.code - 2);
    }
    ViewerWindow w;
    w.Load(winscratch::WriteFile("mixed.txt", MixedFile(true)));
    EXPECT_EQ(w.LineText(0), kBom + kLines[0]);
    for (int k = 1; k < 5; ++k) EXPECT_EQ(w.LineText(k), kLines[k]) << "line " << k;
    // The second line starts after the mark, the first line's bytes and its CR LF: 3 + 19 + 2 =
    // 24. Offsets count bytes of the file, not characters, so the two accented letters count
    // twice.
    EXPECT_EQ(w.LineOffset(1), 3 + static_cast<FileOffset>(std::string(kLines[0]).size()) + 2);
}

// A mark's code holds for its own file: a plain log opened after a UTF-16
// file is read in the code the user chose (the settings, the menu), not in
// the one the mark chose.
TEST_F(UnicodeText, AMarksCodeDoesNotCarryOverToTheNextFile) {
    const std::string log = winscratch::WriteFile("plain.log", "GET /index 200\r\nPOST /x\r\n");
    const std::string utf16 =
        winscratch::WriteFile("marked-16.txt", std::string("\xFF\xFE" "h\0i\0\r\0\n\0", 10));
    const std::string utf8 = winscratch::WriteFile("marked-8.txt", MixedFile(true));
    struct Step {
        const std::string* path;  // null: the menu chooses `code`
        int code;                 // the code afterwards
        const char* line;         // the first line shown afterwards (null: not checked)
    };
    struct Case {
        const char* name;
        int start;  // the code the settings gave
        // The steps share one window, so each starts from what the one before left. In "ansi" the
        // code goes 0, 4 and back to 0, because only the mark chose 4. In "chosen_while_marked"
        // the menu's 3 is the user's choice, so the plain log keeps it.
        std::vector<Step> steps;
    } cases[] = {
        {"ansi", 0, {{&utf16, 4, nullptr}, {&log, 0, "GET /index 200"}}},
        {"two_marks", 0, {{&utf8, 3, nullptr}, {&utf16, 4, nullptr}, {&log, 0, "GET /index 200"}}},
        {"ascii_from_the_settings", 1, {{&utf16, 4, nullptr}, {&log, 1, "GET /index 200"}}},
        {"chosen_while_marked", 0,
         {{&utf16, 4, nullptr}, {nullptr, 3, nullptr}, {&log, 3, "GET /index 200"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerWindow w;
        g_displayOptions.charCode = c.start;
        ApplyCharCode();
        int k = 0;
        for (const Step& step : c.steps) {
            if (step.path != nullptr)
                w.Load(*step.path);
            else
                w.Command(IDM_CODE_FIRST + step.code);
            EXPECT_EQ(g_displayOptions.charCode, step.code) << "step " << k;
            if (step.line != nullptr) {
                EXPECT_EQ(w.LineText(0), step.line) << "step " << k;
            }
            ++k;
        }
    }
}

TEST_F(UnicodeText, NoDetectionWhenTheSettingsOrTheCommandLineSaySo) {
    const std::string path = winscratch::WriteFile("bom-kept.txt", MixedFile(true));
    {
        // With detection off, the marked file must leave code 0 alone.
        g_displayOptions.detectCode = 0;
        ViewerWindow w;
        w.Load(path);
        EXPECT_EQ(g_displayOptions.charCode, 0);
    }
    // Turns detection back on, so that the next block shows the command line's code holding by
    // itself.
    ResetOptions();
    {
        g_displayOptions.charCode = 2;
        g_displayOptions.codeFromCommandLine = 1;
        ApplyCharCode();
        ViewerWindow w;
        w.Load(path);
        EXPECT_EQ(g_displayOptions.charCode, 2);
    }
}

TEST_F(UnicodeText, TheCodeMenuSwitchesEveryFormatAndIsChecked) {
    ViewerWindow w;
    w.Load(winscratch::WriteFile("menu.txt", MixedFile(false)));
    HMENU display = GetSubMenu(GetMenu(w.hwnd()), 1);
    HMENU codes = nullptr;
    // The code submenu is found by the ID of its first item, so its place within the Display menu
    // may change without breaking the test.
    for (int i = 0; i < GetMenuItemCount(display) && codes == nullptr; ++i) {
        HMENU sub = GetSubMenu(display, i);
        if (sub != nullptr && GetMenuItemID(sub, 0) == static_cast<UINT>(IDM_CODE_FIRST)) codes = sub;
    }
    ASSERT_NE(codes, nullptr);
    ASSERT_EQ(GetMenuItemCount(codes), kCodeCount + 2) << "the codes, a separator, EBCDIC's line ends";
    EXPECT_EQ(GetMenuItemID(codes, kCodeCount + 1), static_cast<UINT>(IDM_EBCDICLINEENDS));
    // Indexed by code, so the order here must match the codes' numbers.
    const std::uint32_t bits[kCodeCount] = {0, DF_CODE_ASCII, DF_CODE_EBCDIC,
                                            DF_CODE_UTF8, DF_CODE_UTF16LE, DF_CODE_UTF16BE};
    for (int code : {3, 4, 5, 1, 0}) {
        w.Command(IDM_CODE_FIRST + code);
        EXPECT_EQ(g_displayOptions.charCode, code);
        // The current flags and the flags stored for each of the three formats must all carry the
        // new code. Comparing under the mask of all code bits also shows that the previous code's
        // bit is gone.
        for (std::uint32_t word : {g_displayOptions.flags, g_displayOptions.formatFlags[0],
                                   g_displayOptions.formatFlags[1], g_displayOptions.formatFlags[2]})
            EXPECT_EQ(word & (DF_CODE_ASCII | DF_CODE_EBCDIC | DF_CODE_UNICODE), bits[code]);
        // The menu is never opened here, so the message that comes before a popup is sent by hand;
        // the check marks are read after it.
        w.Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(codes), 6);
        for (int k = 0; k < kCodeCount; ++k)
            EXPECT_EQ((GetMenuState(codes, static_cast<UINT>(IDM_CODE_FIRST + k), MF_BYCOMMAND) &
                       MF_CHECKED) != 0,
                      k == code);
    }
    EXPECT_TRUE(GetMenuState(codes, IDM_EBCDICLINEENDS, MF_BYCOMMAND) & MF_CHECKED)
        << "EBCDIC's line ends are on unless turned off";
    w.Command(IDM_EBCDICLINEENDS);
    EXPECT_EQ(g_displayOptions.ebcdicLineEnds, 0);
    w.Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(codes), 6);
    EXPECT_FALSE(GetMenuState(codes, IDM_EBCDICLINEENDS, MF_BYCOMMAND) & MF_CHECKED);
    w.Command(IDM_CODE_FIRST + 3);
    EXPECT_EQ(w.LineText(2), kLines[2]);
}

TEST_F(UnicodeText, CopyGivesTheCharactersBack) {
    ViewerWindow w;
    w.Load(winscratch::WriteFile("copy.txt", MixedFile(false)));
    w.Command(IDM_CODE_FIRST + 3);
    Click(w, 1);
    Click(w, 4, MK_SHIFT);
    w.Command(IDM_COPY);
    std::string expected;
    for (int k = 1; k <= 4; ++k) expected += std::string(kLines[k]) + "\r\n";
    // The clipboard must be open while its data is read. The handles stay the clipboard's
    // property, so they are unlocked but not freed, and both texts are copied into strings before
    // it closes.
    ASSERT_TRUE(OpenClipboard(w.hwnd()));
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    const std::wstring got(static_cast<const wchar_t*>(GlobalLock(wide)));
    GlobalUnlock(wide);
    HANDLE ansi = GetClipboardData(CF_TEXT);
    ASSERT_NE(ansi, nullptr);
    const std::string narrow(static_cast<const char*>(GlobalLock(ansi)));
    GlobalUnlock(ansi);
    CloseClipboard();
    EXPECT_EQ(got, Wide(expected));
    // The ANSI form keeps what Windows-1252 has and marks the rest.
    EXPECT_EQ(narrow.substr(0, 7), "Greek: ");
    EXPECT_NE(narrow.find("Emoji: "), std::string::npos);
}

// Invalid UTF-8 on the page and in a copy: one U+FFFD for each maximal
// subpart, as the engine lays it out.
TEST_F(UnicodeText, InvalidSequencesShowAndCopyOneReplacementEach) {
    // The brackets put an ASCII character on each side of the invalid bytes, so a replacement too
    // many or too few, or a swallowed neighbour, shows in the comparison.
    std::string bytes, expected;
    for (const utf8cases::SubpartCase& c : utf8cases::kSubparts) {
        bytes += "[" + c.bytes + "]\r\n";
        expected += "[" + c.shown + "]\r\n";
    }
    const int count = static_cast<int>(std::size(utf8cases::kSubparts));
    ViewerWindow w(640, 40 * 16);
    w.Load(winscratch::WriteFile("subparts.txt", bytes));
    // Sets UTF-8 explicitly, so the result does not depend on what detection makes of invalid
    // bytes.
    w.Command(IDM_CODE_FIRST + 3);
    for (int k = 0; k < count; ++k)
        EXPECT_EQ(w.LineText(k), "[" + utf8cases::kSubparts[k].shown + "]")
            << utf8cases::kSubparts[k].name;
    Click(w, 0);
    Click(w, count - 1, MK_SHIFT);
    w.Command(IDM_COPY);
    ASSERT_TRUE(OpenClipboard(w.hwnd()));
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    const std::wstring got(static_cast<const wchar_t*>(GlobalLock(wide)));
    GlobalUnlock(wide);
    CloseClipboard();
    EXPECT_EQ(got, Wide(expected));
}

TEST_F(UnicodeText, ThePageShowsEveryScriptInItsCells) {
    ViewerWindow w(560, 16 * 8);
    ViewerState& s = w.state();
    w.Load(winscratch::WriteFile("page.txt", MixedFile(true)));
    // Pending painting has to finish before the screen is captured.
    w.Settle();
    const Capture shot(w.hwnd());
    shot.Save(winscratch::ProgramDir() + "\\unicode-page.bmp");
    const COLORREF back = GetSysColor(COLOR_WINDOW);
    const int h = s.lineHeight, cw = s.charWidth;
    // Ink inside columns [from, to) of row `row`.
    auto inked = [&](int row, int from, int to) {
        // A column is one charWidth wide, and a single pixel unlike the window colour counts as
        // ink.
        for (int x = from * cw; x < to * cw; ++x)
            for (int y = row * h; y < row * h + h; ++y)
                if (shot.At(x, y) != back) return true;
        return false;
    };
    EXPECT_TRUE(inked(1, 7, 11)) << "Greek letters";
    // "CJK: " fills columns 0 to 4. Four characters of two columns each then reach 5 + 8 = 13, the
    // space takes column 13, and the last two characters end at 14 + 4 = 18.
    EXPECT_TRUE(inked(2, 5, 13)) << "four CJK characters, two columns each";
    EXPECT_TRUE(inked(2, 14, 18)) << "two more after the space";
    EXPECT_FALSE(inked(2, 19, 30)) << "nothing past the line's 18 columns";
    EXPECT_TRUE(inked(3, 7, 9)) << "an emoji in two columns";
    // "Emoji: " takes 7 columns, then come an emoji (7-8), a space, an emoji (10-11) and a space,
    // which puts "ok" in columns 13 and 14. An emoji drawn one column wide would shift it to the
    // left.
    EXPECT_TRUE(inked(3, 13, 15)) << "'ok' after the second emoji";
    EXPECT_FALSE(inked(3, 15, 30)) << "nothing past the line's 15 columns";
    EXPECT_FALSE(inked(4, 11, 30)) << "marks take no column: the line is 11 columns";
}

}  // namespace
