// The Page Setup dialog: inches and centimetres with the regional separator,
// the stored values of the edge cases, the six boxes, Save and OK.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "print_support.h"
#include "support/win_scratch.h"
#include "viewer/resources/print_ids.h"
#include "viewer/window/settings/settings_file.h"

namespace {

// Drives the Page Setup dialog through RunSetup and compares what its fields show, what ends up in
// g_printOptions and what the settings file holds. The dialog is recognised by its margins
// control; the watch gives it to the test's lambda and answers message boxes with OK. The lambda
// must end the dialog, or RunSetup does not return. Regional settings and g_printOptions are set
// before the run, since the dialog is filled from them. Margins are stored in hundredths of an
// inch, whichever unit is shown.
bool IsPageSetup(HWND d) { return GetDlgItem(d, IDC_PS_MARGINS) != nullptr; }

struct SetupRun {
    // Starts at -1, which is neither the 1 of an accepted dialog nor the 0 of a cancelled one.
    LRESULT result = -1;
    std::vector<wintest::SeenDialog> boxes;
};

SetupRun RunSetup(ViewerWindow& w, const std::function<void(HWND)>& act) {
    SetupRun run;
    wintest::DialogWatch watch(IDOK, IsPageSetup, act);
    run.result = w.Send(WM_COMMAND, IDM_PAGESETUP, 0);
    w.Settle();
    run.boxes = watch.seen();
    return run;
}

std::string Text(HWND d, int id) {
    char text[64] = {};
    GetDlgItemTextA(d, id, text, sizeof text);
    return text;
}

void Press(HWND d, int id) { SendMessageA(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Gives each test a newly written settings file without print keys. The window is a member, so it
// is built before SetUp and destroyed after TearDown.
class PageSetup : public ::testing::Test {
protected:
    void SetUp() override {
        savedPath_ = g_profilePath;
        savedReadOnly_ = g_profileReadOnly;
        ini_ = winscratch::WriteFile("pagesetup.ini", "[Ambrel]\r\nTabLength=8\r\n");
        std::strcpy(g_profilePath, ini_.c_str());
        g_profileReadOnly = false;
    }
    void TearDown() override {
        std::strcpy(g_profilePath, savedPath_.c_str());
        g_profileReadOnly = savedReadOnly_;
    }
    // Reads the file anew at each call, so a text taken before a run can be compared with one
    // taken after it.
    std::string Ini() const {
        std::ifstream in(ini_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    ViewerWindow w{480, 300};
    std::string savedPath_, ini_;
    bool savedReadOnly_ = false;
};

TEST_F(PageSetup, InchesShowTheStoredHundredthsAndOkKeepsTheFileAsItWas) {
    printtest::IntlKey measure("iMeasure", "1"), sep("sDecimal", ".");
    // The order is flags, top, left, right, bottom. 1023 sets bits 0 to 9; the six boxes stand for
    // 15 + 256 + 512 = 783, so OK drops bits 4 to 7 (240).
    g_printOptions = PrintOptions{1023, 100, 50, 0, 127};
    std::string caption, top, left, right, bottom;
    const std::string before = Ini();
    auto run = RunSetup(w, [&](HWND d) {
        caption = Text(d, IDC_PS_MARGINS);
        top = Text(d, IDC_PS_TOP);
        left = Text(d, IDC_PS_LEFT);
        right = Text(d, IDC_PS_RIGHT);
        bottom = Text(d, IDC_PS_BOTTOM);
        for (int id = IDC_PS_FILENAME; id <= IDC_PS_TITLES; ++id)
            EXPECT_EQ(IsDlgButtonChecked(d, id), BST_CHECKED) << id;
        // The upper limit is 3 inches. 3.001 still passes because the third decimal is not read:
        // 3.00 is left and stored as 300.
        SetDlgItemTextA(d, IDC_PS_RIGHT, "3.001");
        Press(d, IDOK);
    });
    EXPECT_EQ(run.result, 1);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(caption, "Margins (in)");
    EXPECT_EQ(top, "1");
    EXPECT_EQ(left, "0.5");
    EXPECT_EQ(right, "0");
    EXPECT_EQ(bottom, "1.27");
    EXPECT_EQ(g_printOptions.flags, 783u) << "only the six boxes' bits";
    EXPECT_EQ(g_printOptions.marginRight, 300) << "3.001: two decimals taken";
    EXPECT_EQ(g_printOptions.marginBottom, 127);
    EXPECT_EQ(Ini(), before) << "OK writes nothing";
}

TEST_F(PageSetup, CentimetresWithACommaAndSaveWritesBothKeys) {
    printtest::IntlKey measure("iMeasure", "0"), sep("sDecimal", ",");
    // The expected values fit 40 hundredths of an inch to the centimetre: 127 / 40 = 3.175 shows
    // as "3,2", 3.2 * 40 = 128 comes back, and 2.5 * 40 = 100. A margin the user never touched can
    // thus move by a hundredth.
    g_printOptions = PrintOptions{15, 127, 0, 0, 0};
    std::string caption, top;
    auto run = RunSetup(w, [&](HWND d) {
        caption = Text(d, IDC_PS_MARGINS);
        top = Text(d, IDC_PS_TOP);
        SetDlgItemTextA(d, IDC_PS_LEFT, "2,5");
        CheckDlgButton(d, IDC_PS_EJECTFF, BST_CHECKED);
        Press(d, IDC_PS_SAVE);
    });
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(caption, "Margins (cm)");
    EXPECT_EQ(top, "3,2") << "127 hundredths of an inch";
    EXPECT_EQ(g_printOptions.marginTop, 128) << "3,2 cm stored again";
    EXPECT_EQ(g_printOptions.marginLeft, 100) << "2,5 cm";
    EXPECT_EQ(g_printOptions.flags, 15u | PO_EJECT_FF);
    const std::string ini = Ini();
    EXPECT_NE(ini.find("PrintOptions=271"), std::string::npos) << ini;
    EXPECT_NE(ini.find("PageMargins=128,100,0,0"), std::string::npos) << ini;
}

TEST_F(PageSetup, AMarginOutOfRangeIsRefusedAndNothingIsTaken) {
    printtest::IntlKey measure("iMeasure", "0"), sep("sDecimal", ",");
    g_printOptions = PrintOptions{15, 0, 0, 0, 0};
    bool open = false;
    auto run = RunSetup(w, [&](HWND d) {
        // Just over the limit of 7,5 cm. The Titles box is marked as well, to show that a refused
        // margin holds back the flags too. The refusal leaves the dialog open, so Cancel has to
        // end it.
        SetDlgItemTextA(d, IDC_PS_BOTTOM, "7,6");
        CheckDlgButton(d, IDC_PS_TITLES, BST_CHECKED);
        Press(d, IDOK);
        open = IsWindow(d) && IsWindowVisible(d);
        Press(d, IDCANCEL);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].caption, "Bad Options");
    EXPECT_TRUE(run.boxes[0].Shows("Page bottom margin must be a number between 0 and 7,5!"));
    EXPECT_EQ(g_printOptions.flags, 15u);
    EXPECT_EQ(g_printOptions.marginBottom, 0);
}

// Blanks, with or without a minus sign, hold no character to name: the
// range message is shown, as for an empty field.
TEST_F(PageSetup, AMarginOfOnlyBlanksAndASignGetsTheRangeMessage) {
    printtest::IntlKey measure("iMeasure", "1"), sep("sDecimal", ".");
    for (const char* text : {"   ", " - ", "-", ""}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        g_printOptions = PrintOptions{15, 100, 0, 0, 0};
        auto run = RunSetup(w, [&](HWND d) {
            SetDlgItemTextA(d, IDC_PS_TOP, text);
            Press(d, IDOK);
            // OK is refused and the dialog runs on; without Cancel the modal loop would not end.
            Press(d, IDCANCEL);
        });
        EXPECT_EQ(run.result, 0);
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_TRUE(run.boxes[0].Shows("Page top margin must be a number between 0 and 3!"));
        EXPECT_EQ(g_printOptions.marginTop, 100);
    }
}

}  // namespace

namespace {

TEST_F(PageSetup, SaveOnlyForAWritableSettingsFileAndTheCloseBoxChangesNothing) {
    printtest::IntlKey measure("iMeasure", "1"), sep("sDecimal", ".");
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly);
        g_profileReadOnly = readOnly;
        g_printOptions = PrintOptions{15, 100, 0, 0, 0};
        const std::string before = Ini();
        // Starts as the opposite of the expected value, so the check below fails if the lambda
        // never ran.
        bool saveEnabled = !readOnly;
        auto run = RunSetup(w, [&](HWND d) {
            saveEnabled = IsWindowEnabled(GetDlgItem(d, IDC_PS_SAVE)) != 0;
            SetDlgItemTextA(d, IDC_PS_TOP, "2");
            CheckDlgButton(d, IDC_PS_TITLES, BST_CHECKED);
            SendMessageA(d, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(saveEnabled, !readOnly);
        EXPECT_EQ(run.result, 0) << "the close box cancels";
        EXPECT_TRUE(run.boxes.empty());
        EXPECT_EQ(g_printOptions.marginTop, 100);
        EXPECT_EQ(g_printOptions.flags, 15u);
        EXPECT_EQ(Ini(), before);
    }
}

}  // namespace
