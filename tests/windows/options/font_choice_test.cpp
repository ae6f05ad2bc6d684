// "Fo&nt...": the common Font dialog, what a choice changes at once, and the
// window's text after OK.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "options_support.h"
#include "support/win_scratch.h"
#include "viewer/resources/options_ids.h"
#include "viewer/window/settings/logfont_win.h"

namespace {

using opttest::Press;
using opttest::RunOptions;

// A scalable face of the test prefix ("Courier" there is a raster font of
// one size).
const char kScalableFace[] = "Liberation Mono";

// The line height a window font made from the options would have.
int HeightOf(const LogFont& font) {
    LOGFONTA lf;
    ToLogFontA(&font, &lf);
    HFONT made = CreateFontIndirectA(&lf);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, made);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(made);
    return tm.tmHeight;
}

class FontChoice : public ::testing::Test {
protected:
    ViewerWindow w{480, 300};
    void SetUp() override { w.Load(winscratch::WriteFile("font-choice.txt", "some text\r\n")); }
};

TEST_F(FontChoice, ATwelvePointFontIsUsedByTheWindowAfterOk) {
    const int before = w.state().lineHeight;
    const auto run = RunOptions(
        w,
        [](HWND dialog) {
            Press(dialog, IDC_OPT_FONT);
            Press(dialog, IDOK);
        },
        [](HWND font) { opttest::PickFont(font, kScalableFace, 12); });
    EXPECT_EQ(run.fontDialogs, 1);
    EXPECT_EQ(run.result, 1);
    const DisplayOptions& d = g_displayOptions;
    EXPECT_EQ(d.pointSize, 12);
    EXPECT_STREQ(d.faceName, kScalableFace);
    EXPECT_STREQ(d.logFont.lfFaceName, kScalableFace);
    EXPECT_LT(d.logFont.lfHeight, 0) << "a character height from the Font dialog";
    EXPECT_EQ(w.state().lineHeight, HeightOf(d.logFont));
    EXPECT_GT(w.state().lineHeight, before) << "12 points are taller than 10";
}

TEST_F(FontChoice, AFontChosenThenCancelledIsUsedAfterTheNextOk) {
    const int before = w.state().lineHeight;
    const auto cancelled = RunOptions(
        w,
        [](HWND dialog) {
            Press(dialog, IDC_OPT_FONT);
            Press(dialog, IDCANCEL);
        },
        [](HWND font) { opttest::PickFont(font, kScalableFace, 12); });
    EXPECT_EQ(cancelled.result, 0);
    EXPECT_EQ(g_displayOptions.pointSize, 12) << "the choice stays";
    EXPECT_EQ(w.state().lineHeight, before) << "not used before an OK";

    RunOptions(w, [](HWND dialog) { Press(dialog, IDOK); });
    EXPECT_EQ(w.state().lineHeight, HeightOf(g_displayOptions.logFont));
    EXPECT_GT(w.state().lineHeight, before);
}

TEST_F(FontChoice, ACancelledFontDialogBeepsAndChangesNothing) {
    DisplayOptions& d = g_displayOptions;
    // A face name filling all 32 bytes, as no settings file can give: it is
    // cut to 31 characters before it goes to the Font dialog.
    std::memset(d.faceName, 'X', sizeof d.faceName);
    const LogFont font = d.logFont;
    opttest::BeepLog beeps;
    const auto run = RunOptions(w, [&](HWND dialog) {
        beeps.Clear();
        Press(dialog, IDC_OPT_FONT);
        EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONASTERISK});
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(run.fontDialogs, 1);
    EXPECT_EQ(d.pointSize, 10);
    EXPECT_EQ(std::string(d.logFont.lfFaceName), std::string(31, 'X'));
    EXPECT_EQ(d.logFont.lfHeight, font.lfHeight);
}

}  // namespace
