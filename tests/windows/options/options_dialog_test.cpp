// The Display Formatting dialog itself: each format's flags edited in one
// visit, the field checks with their messages, and Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "options_support.h"
#include "viewer/resources/options_ids.h"
#include "viewer/window/settings/settings_file.h"

namespace {

using opttest::Boxes;
using opttest::Choose;
using opttest::Chosen;
using opttest::Press;
using opttest::RunOptions;
using opttest::SetText;
using opttest::State;

// Short names for the four box flags, so that an expected word reads as a sum: E | B is Expand
// Tabs with Background.
constexpr std::uint32_t W = DF_WRAP, B = DF_BACKGROUND, L = DF_FIXED_LENGTH, E = DF_EXPAND_TABS;

// Tests that don't set g_displayOptions themselves count on finding the defaults there, such as
// Expand Tabs alone in the boxes for Text.
class OptionsDialog : public ::testing::Test {
protected:
    ViewerWindow w{480, 300};
};

TEST_F(OptionsDialog, OpensWithTheOptionsInItsControls) {
    DisplayOptions& d = g_displayOptions;
    d.format = 2;
    d.flags = 0;  // a command-line letter changed the live word alone
    d.charCode = 1;
    // Setting charCode changes the number alone; this call brings the flag words into line with
    // it, which is where the DF_CODE_ASCII expected at the end comes from.
    ApplyCharCode();
    d.lineLength = 300;
    d.tabLength = 4;
    d.vertScroll = 1;
    d.horzScroll = 2;
    d.escExit = 1;
    const auto run = RunOptions(w, [&](HWND dialog) {
        EXPECT_EQ(Chosen(dialog, IDC_OPT_FORMAT), 2);
        EXPECT_EQ(Chosen(dialog, IDC_OPT_CODE), 1);
        EXPECT_EQ(opttest::Text(dialog, IDC_OPT_FORMAT), "Raw Text");
        EXPECT_EQ(opttest::Text(dialog, IDC_OPT_CODE), "ASCII");
        // The live word has no Wrap bit at this point, so a set Wrap box proves that the boxes
        // were filled from the stored word of format 2.
        EXPECT_EQ(Boxes(dialog), W);
        EXPECT_EQ(opttest::Text(dialog, IDC_OPT_LINELENGTH), "300");
        EXPECT_EQ(opttest::Text(dialog, IDC_OPT_TABLENGTH), "4");
        EXPECT_EQ(State(dialog, IDC_OPT_VERTSCROLL), 1);
        // The two scroll settings differ on purpose (1 and 2), so swapped controls would show up.
        EXPECT_EQ(State(dialog, IDC_OPT_HORZSCROLL), 2);
        EXPECT_EQ(State(dialog, IDC_OPT_ESCEXIT), 1);
        EXPECT_EQ(State(dialog, IDC_OPT_SAVEPOS), 0);
        EXPECT_EQ(opttest::Text(dialog, IDC_OPT_STATUS), " ") << "DiagMode is off";
        char caption[64] = {};
        GetWindowTextA(dialog, caption, sizeof caption);
        EXPECT_STREQ(caption, "Display Formatting");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(run.dialogs, 1);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(d.flags, W | DF_CODE_ASCII) << "opening restores the stored word, also on Cancel";
}

TEST_F(OptionsDialog, SwitchingTheListShowsEachFormatsOwnFlagsWithChangesKept) {
    DisplayOptions& d = g_displayOptions;
    const auto run = RunOptions(w, [&](HWND dialog) {
        EXPECT_EQ(Boxes(dialog), E) << "Text";
        opttest::SetState(dialog, IDC_OPT_BACKGROUND, 1);
        // Leaving a format has to store its boxes in a working word before the next format's word
        // is shown. Text goes from E to E | B here, and Hex Dump from W to W | L below; coming
        // back to each shows whether the change was kept.
        Choose(dialog, IDC_OPT_FORMAT, 1);
        EXPECT_EQ(Boxes(dialog), W) << "Hex Dump";
        opttest::SetState(dialog, IDC_OPT_FIXED, 1);
        Choose(dialog, IDC_OPT_FORMAT, 0);
        EXPECT_EQ(Boxes(dialog), E | B) << "Text keeps its change";
        Choose(dialog, IDC_OPT_FORMAT, 1);
        EXPECT_EQ(Boxes(dialog), W | L) << "Hex Dump keeps its change";
        Choose(dialog, IDC_OPT_FORMAT, 2);
        EXPECT_EQ(Boxes(dialog), W) << "Raw Text";
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(run.result, 0);
    // The edits lived in working words only, so after Cancel the stored words must still equal the
    // defaults byte for byte.
    const DisplayOptions defaults = DefaultDisplayOptions();
    EXPECT_EQ(0, std::memcmp(d.formatFlags, defaults.formatFlags, sizeof d.formatFlags))
        << "Cancel drops the working words";
}

TEST_F(OptionsDialog, WrapChangedForHexDumpIsKeptWhenOkIsPressedOnText) {
    DisplayOptions& d = g_displayOptions;
    const auto run = RunOptions(w, [&](HWND dialog) {
        Choose(dialog, IDC_OPT_FORMAT, 1);
        // Clears the only box set for Hex Dump. OK is then pressed with Text showing, so the
        // change can reach formatFlags[1] only from the working word kept when the list was
        // switched.
        opttest::SetState(dialog, IDC_OPT_WRAP, 0);
        Choose(dialog, IDC_OPT_FORMAT, 0);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(d.format, 0);
    EXPECT_EQ(d.formatFlags[1] & DF_WRAP, 0u);
    EXPECT_EQ(d.formatFlags[1], 0u) << "DF_SPARE is dropped from a word read from the boxes";
    // The live word follows the format selected at OK, which is Text, and not the one that was
    // edited.
    EXPECT_EQ(d.flags, E);
    EXPECT_EQ(d.formatFlags[0], E);
    EXPECT_EQ(d.formatFlags[2], W) << "never shown: only its code bits follow ANSI";
}

TEST_F(OptionsDialog, TheCodeListHoldsTheUnicodeCodesToo) {
    DisplayOptions& d = g_displayOptions;
    // The order is that of charCode: entry 5 is "UTF-16 BE" and entry 3, picked below, is "UTF-8".
    const char* const names[kCodeCount] = {"ANSI", "ASCII", "EBCDIC", "UTF-8", "UTF-16 LE",
                                           "UTF-16 BE"};
    d.charCode = 5;
    ApplyCharCode();
    const auto run = RunOptions(w, [&](HWND dialog) {
        EXPECT_EQ(Chosen(dialog, IDC_OPT_CODE), 5);
        EXPECT_EQ(opttest::Text(dialog, IDC_OPT_CODE), "UTF-16 BE");
        HWND list = GetDlgItem(dialog, IDC_OPT_CODE);
        ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), kCodeCount);
        for (int i = 0; i < kCodeCount; ++i) {
            char item[32] = {};
            SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            EXPECT_EQ(std::string(item), names[i]);
        }
        Choose(dialog, IDC_OPT_CODE, 3);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(d.charCode, 3);
    // The live word and all three stored words must agree on the code. Masking first leaves the
    // box flags out, and any masked bit left from UTF-16 BE would make the comparison fail.
    for (std::uint32_t word : {d.flags, d.formatFlags[0], d.formatFlags[1], d.formatFlags[2]})
        EXPECT_EQ(word & (DF_CODE_ASCII | DF_CODE_EBCDIC | DF_CODE_UNICODE), DF_CODE_UTF8);
}

// One bad entry: the control it is typed into, the text, and the message expected for it.
struct Refusal {
    int field;
    std::string text;
    std::string message;
};

TEST_F(OptionsDialog, ABadFieldGivesItsMessageAndTheDialogStaysOpen) {
    const std::string line = "Line length must be a number between 4 and 32767!";
    const std::string tab = "Tab length must be a number between 1 and 255!";
    // The numbers sit just outside the limits: 3 and 32768 for 4 to 32767, 0 and 256 for 1 to 255.
    // 4294967396 would wrap to 100 in 32 bits, a valid length, so a check that ignores overflow
    // would let it through.
    const std::vector<Refusal> cases = {
        {IDC_OPT_LINELENGTH, "3", line},
        {IDC_OPT_LINELENGTH, "32768", line},
        {IDC_OPT_LINELENGTH, "abc", line},
        {IDC_OPT_LINELENGTH, "12a", line},
        {IDC_OPT_LINELENGTH, "", line},
        {IDC_OPT_LINELENGTH, "4294967396", line},  // 2^32 + 100
        // Past the field's limit, as only a paste or a program puts it: refused, never cut.
        {IDC_OPT_LINELENGTH, std::string(60, ' ') + "100", line},
        {IDC_OPT_LINELENGTH, std::string(200, '9'), line},
        {IDC_OPT_TABLENGTH, "0", tab},
        {IDC_OPT_TABLENGTH, "256", tab},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const DisplayOptions before = g_displayOptions;
        opttest::BeepLog beeps;
        bool open = false, focused = false;
        std::string kept;
        const auto run = RunOptions(w, [&](HWND dialog) {
            SetText(dialog, c.field, c.text);
            // A valid change beside the bad field: the comparison at the end then shows that OK
            // takes nothing at all when one field is refused.
            opttest::SetState(dialog, IDC_OPT_ESCEXIT, 1);
            // Drops whatever was recorded while the dialog opened. The log is read after Cancel,
            // so it covers both button presses.
            beeps.Clear();
            Press(dialog, IDOK);
            // Window, focus and text are read inside the script, because the dialog is gone once
            // RunOptions returns.
            open = IsWindow(dialog) && IsWindowVisible(dialog);
            focused = GetFocus() == GetDlgItem(dialog, c.field);
            kept = opttest::Text(dialog, c.field);
            Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(run.result, 0);
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_EQ(run.boxes[0].caption, "Bad Options");
        EXPECT_TRUE(run.boxes[0].Shows(c.message));
        EXPECT_TRUE(open);
        EXPECT_TRUE(focused);
        EXPECT_EQ(kept, c.text) << "the field is left as typed";
        EXPECT_EQ(beeps.beeps(), (std::vector<UINT>{MB_ICONHAND, MB_ICONASTERISK}));
        EXPECT_EQ(0, std::memcmp(&before, &g_displayOptions, sizeof before)) << "nothing taken";
    }
}

TEST_F(OptionsDialog, ListsThatSelectNothingAreRefusedUntilOneIsPicked) {
    // 3 is the first number past the formats 0 to 2, 1000 is far past them, and kCodeCount is the
    // first past the codes. Each leaves its list with no selection.
    const struct {
        std::int32_t format, charCode;
        int list;
        std::string message;
    } cases[] = {
        {3, 0, IDC_OPT_FORMAT, "You must choose a format !"},
        {1000, 0, IDC_OPT_FORMAT, "You must choose a format !"},
        {0, kCodeCount, IDC_OPT_CODE, "You must choose a code !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        DisplayOptions& d = g_displayOptions;
        d.format = c.format;
        d.charCode = c.charCode;
        // Background is in none of the stored words, so it shows whether the boxes, and later the
        // saved words, came from the live word.
        d.flags = DF_BACKGROUND;
        int refusals = 0;
        bool focused = false;
        const auto run = RunOptions(w, [&](HWND dialog) {
            EXPECT_EQ(Chosen(dialog, c.list), -1);
            // No format shown: the boxes show the live word.
            EXPECT_EQ(Boxes(dialog), c.list == IDC_OPT_FORMAT ? B : E);
            // Pressed twice, to show that a refusal leaves the dialog able to refuse again; the
            // two message boxes counted below come from these rounds.
            for (int round = 0; round < 2; ++round) {
                Press(dialog, IDOK);
                if (IsWindow(dialog)) ++refusals;
            }
            focused = GetFocus() == GetDlgItem(dialog, c.list);
            // Entry 2 is valid in both lists: Raw Text among the formats, EBCDIC among the codes.
            // The next OK must therefore succeed.
            Choose(dialog, c.list, 2);
            Press(dialog, IDOK);
        });
        EXPECT_EQ(run.result, 1);
        EXPECT_EQ(refusals, 2);
        EXPECT_TRUE(focused);
        ASSERT_EQ(run.boxes.size(), 2u);
        EXPECT_TRUE(run.boxes[0].Shows(c.message));
        EXPECT_TRUE(run.boxes[1].Shows(c.message));
        if (c.list == IDC_OPT_FORMAT) {
            EXPECT_EQ(d.format, 2);
            EXPECT_EQ(d.flags, W) << "the boxes showed the picked format's word";
            EXPECT_EQ(d.formatFlags[2], W);
            EXPECT_EQ(d.formatFlags[0], E) << "no word took the live word's Background";
        } else {
            EXPECT_EQ(d.charCode, 2);
            EXPECT_EQ(d.flags & DF_CODE_EBCDIC, DF_CODE_EBCDIC);
        }
    }
}

TEST_F(OptionsDialog, CancelAndTheCloseBoxLeaveEverythingAsItWas) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        // Taken anew for each way of closing, so the second pass is compared with its own start.
        const DisplayOptions before = g_displayOptions;
        const auto run = RunOptions(w, [&](HWND dialog) {
            Choose(dialog, IDC_OPT_FORMAT, 2);
            Choose(dialog, IDC_OPT_CODE, 2);
            opttest::SetState(dialog, IDC_OPT_WRAP, 0);
            opttest::SetState(dialog, IDC_OPT_VERTSCROLL, 0);
            opttest::SetState(dialog, IDC_OPT_SAVEPOS, 1);
            SetText(dialog, IDC_OPT_LINELENGTH, "50");
            SetText(dialog, IDC_OPT_TABLENGTH, "3");
            // WM_CLOSE is what a click on the close box ends in, so this takes the dialog's close
            // path without going through the Cancel button.
            if (closeBox)
                SendMessageA(dialog, WM_CLOSE, 0, 0);
            else
                Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.dialogs, 1);
        EXPECT_EQ(0, std::memcmp(&before, &g_displayOptions, sizeof before));
    }
}

TEST_F(OptionsDialog, SaveIsDisabledForAReadOnlySettingsFileAndDiagModeShowsItsPath) {
    // The path and the read-only mark are globals of the whole process. They are copied here and
    // put back at the end, or later tests would run with the made-up path.
    const std::string savedPath = g_profilePath;
    const bool savedReadOnly = g_profileReadOnly;
    std::strcpy(g_profilePath, "C:\\somewhere\\KALDO.INI");
    for (bool readOnly : {true, false}) {
        g_profileReadOnly = readOnly;
        // Two passes cover both settings: read-only with DiagMode off, expecting a disabled Save
        // and a blank status, then writable with DiagMode on, expecting an enabled Save and the
        // path.
        g_displayOptions.diagMode = readOnly ? 0 : 1;
        bool enabled = !readOnly;
        std::string status;
        RunOptions(w, [&](HWND dialog) {
            enabled = IsWindowEnabled(GetDlgItem(dialog, IDC_OPT_SAVE)) != FALSE;
            status = opttest::Text(dialog, IDC_OPT_STATUS);
            Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(enabled, !readOnly);
        EXPECT_EQ(status, readOnly ? " " : "C:\\somewhere\\KALDO.INI");
    }
    std::strcpy(g_profilePath, savedPath.c_str());
    g_profileReadOnly = savedReadOnly;
}

}  // namespace
