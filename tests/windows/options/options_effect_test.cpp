// What OK and Save of the Display Formatting dialog do to the window and the
// settings file: the page re-formatted at once, the scroll bars, "WindowPos".
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "options_support.h"
#include "support/win_scratch.h"
#include "viewer/resources/options_ids.h"
#include "viewer/window/settings/settings_file.h"

namespace {

using opttest::Choose;
using opttest::Press;
using opttest::RunOptions;
using opttest::SetState;
using opttest::SetText;

// Each test opens a viewer window on a small file, drives the modal options dialog through
// RunOptions, then compares the window's text and style bits, g_displayOptions or the settings
// file with what OK or Save should leave. The lambda given to RunOptions works inside the dialog
// and must end it, so the checks after the call see the finished state. Within one test, later
// runs build on the options left by earlier ones. The SaveTest fixture swaps the global settings
// path for a scratch file and puts it back.
std::string Lines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\tend\r\n";
    return s;
}

// Reads the style bits the window has at this moment; a hidden scroll bar shows as a clear bit.
bool HasStyle(HWND window, LONG bit) { return (GetWindowLongA(window, GWL_STYLE) & bit) != 0; }

TEST(OptionsEffect, OkReformatsThePageAtOnce) {
    ViewerWindow w(480, 300);
    w.Load(winscratch::WriteFile("options-reformat.txt", Lines(5)));
    ASSERT_EQ(w.LineText(0), "line 0  end");
    const auto run = RunOptions(w, [](HWND dialog) {
        SetState(dialog, IDC_OPT_EXPAND, 0);
        SetText(dialog, IDC_OPT_TABLENGTH, "3");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(run.result, 1);
    // The literal is split after \xA4 because a hex escape takes in the hex digits that follow it
    // and would swallow the "e" of "end".
    EXPECT_EQ(w.LineText(0), "line 0\xA4" "end") << "a tab no longer expanded";

    RunOptions(w, [](HWND dialog) {
        SetState(dialog, IDC_OPT_EXPAND, 1);
        Press(dialog, IDOK);
    });
    // With tab stops every 3 columns, column 6 is itself a stop, so the tab runs on to column 9: 3
    // blanks.
    EXPECT_EQ(w.LineText(0), "line 0   end") << "expanded to the new tab length";

    RunOptions(w, [](HWND dialog) {
        Choose(dialog, IDC_OPT_FORMAT, 1);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(g_displayOptions.format, 1);
    EXPECT_EQ(w.LineText(0).substr(0, 6), "000000") << "a Hex Dump line: " << w.LineText(0);

    RunOptions(w, [](HWND dialog) {
        Choose(dialog, IDC_OPT_FORMAT, 2);
        SetState(dialog, IDC_OPT_FIXED, 1);
        SetText(dialog, IDC_OPT_LINELENGTH, "5");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(w.LineText(0), "line ") << "Raw Text at the fixed line length";
    EXPECT_EQ(w.LineText(1).substr(0, 1), "0");
}

TEST(OptionsEffect, IndeterminateScrollBarBoxesShowTheBarsOnlyWhenNeeded) {
    ViewerWindow w(480, 300);
    DisplayOptions& d = g_displayOptions;
    // Set before Load, so the page is laid out with both bars on although three short lines need
    // neither.
    d.vertScroll = 1;
    d.horzScroll = 1;
    w.Load(winscratch::WriteFile("options-short.txt", Lines(3)));
    EXPECT_TRUE(HasStyle(w.hwnd(), WS_VSCROLL)) << "always";
    EXPECT_TRUE(HasStyle(w.hwnd(), WS_HSCROLL)) << "always";

    const auto run = RunOptions(w, [](HWND dialog) {
        SetState(dialog, IDC_OPT_VERTSCROLL, 2);
        SetState(dialog, IDC_OPT_HORZSCROLL, 2);
        SetState(dialog, IDC_OPT_WRAP, 1);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(d.vertScroll, 2);
    EXPECT_EQ(d.horzScroll, 2);
    EXPECT_FALSE(HasStyle(w.hwnd(), WS_VSCROLL)) << "the file fits the window";
    EXPECT_FALSE(HasStyle(w.hwnd(), WS_HSCROLL)) << "wrapped lines fit the width";

    w.Load(winscratch::WriteFile("options-long.txt", Lines(200)));
    EXPECT_TRUE(HasStyle(w.hwnd(), WS_VSCROLL)) << "the file is longer than the window";
    EXPECT_FALSE(HasStyle(w.hwnd(), WS_HSCROLL));

    RunOptions(w, [](HWND dialog) {
        SetState(dialog, IDC_OPT_VERTSCROLL, 0);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(d.vertScroll, 0);
    EXPECT_FALSE(HasStyle(w.hwnd(), WS_VSCROLL)) << "never";
}

// The settings path and the read-only flag are global to the process: without the restore in
// TearDown, later tests would go on using this test's scratch file.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPath_ = g_profilePath;
        savedReadOnly_ = g_profileReadOnly;
    }
    void TearDown() override {
        std::strcpy(g_profilePath, savedPath_.c_str());
        g_profileReadOnly = savedReadOnly_;
    }
    std::string UseNewProfile(const std::string& name, const std::string& text) {
        const std::string path = winscratch::WriteFile(name, text);
        std::strcpy(g_profilePath, path.c_str());
        g_profileReadOnly = false;
        return path;
    }
    static std::string Value(const std::string& path, const char* key) {
        char value[128] = {};
        // The default "<absent>" tells a missing key from one that is present with an empty value.
        GetPrivateProfileStringA("Ambrel", key, "<absent>", value, sizeof value, path.c_str());
        return value;
    }

private:
    std::string savedPath_;
    bool savedReadOnly_ = true;
};

TEST_F(SaveTest, SaveWritesTheSettingsAndWindowPosOnlyWithSaveWindowPos) {
    for (bool savePos : {true, false}) {
        SCOPED_TRACE(savePos ? "Save Window Pos on" : "off");
        ViewerWindow w(480, 300);
        const std::string path = UseNewProfile(
            savePos ? "options-save-pos.ini" : "options-save-nopos.ini",
            "[Ambrel]\r\nWindowPos=1,2,3,4\r\nTabLength=8\r\n");
        const auto run = RunOptions(w, [&](HWND dialog) {
            SetText(dialog, IDC_OPT_TABLENGTH, "5");
            SetState(dialog, IDC_OPT_SAVEPOS, savePos ? 1 : 0);
            Choose(dialog, IDC_OPT_FORMAT, 1);
            Press(dialog, IDC_OPT_SAVE);
        });
        EXPECT_EQ(run.result, 1);
        EXPECT_EQ(g_displayOptions.tabLength, 5) << "Save also takes the values";
        EXPECT_EQ(Value(path, "TabLength"), "5");
        EXPECT_EQ(Value(path, "Format"), "1");
        EXPECT_EQ(Value(path, "SavePos"), savePos ? "1" : "0");
        RECT r;
        GetWindowRect(w.hwnd(), &r);
        // The key holds top, left, height, width: a window with top 10, left 20, bottom 310 and
        // right 500 gives "10,20,300,480". With the box clear, the "1,2,3,4" written at the start
        // must survive the save.
        const std::string expected = std::to_string(r.top) + "," + std::to_string(r.left) + "," +
                                     std::to_string(r.bottom - r.top) + "," +
                                     std::to_string(r.right - r.left);
        EXPECT_EQ(Value(path, "WindowPos"), savePos ? expected : "1,2,3,4");
    }
}

TEST_F(SaveTest, OkWritesNothing) {
    ViewerWindow w(480, 300);
    const std::string path = UseNewProfile("options-ok.ini", "[Ambrel]\r\nTabLength=8\r\n");
    RunOptions(w, [](HWND dialog) {
        SetText(dialog, IDC_OPT_TABLENGTH, "5");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(g_displayOptions.tabLength, 5);
    EXPECT_EQ(Value(path, "TabLength"), "8");
    // The file starts without a Format key, so finding one here would show that OK had written the
    // settings.
    EXPECT_EQ(Value(path, "Format"), "<absent>");
}

}  // namespace
