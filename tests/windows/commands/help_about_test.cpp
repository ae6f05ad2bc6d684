// The Help menu and the About box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_support.h"
#include "support/win_scratch.h"
#include "viewer/resources/resource_ids.h"
#include "viewer/window/help.h"
#include "viewer/window/rules/version_line.h"

namespace {

using cmdtest::BeepLog;
using cmdtest::DialogAnswerer;

// The launcher is a plain function with no object of its own, so it shares its record and its
// answer with the tests through these globals. SetUp resets both.
std::vector<std::string> g_opened;
bool g_openWorks = true;

// Takes the place of the real launcher, so that no browser starts. It keeps a copy of the path and
// answers what the test has chosen.
bool RecordPage(HWND, const char* path) {
    g_opened.push_back(path);
    return g_openWorks;
}

class HelpTest : public ::testing::Test {
protected:
    ViewerWindow w;
    void SetUp() override {
        g_opened.clear();
        g_openWorks = true;
        SetHelpLauncher(RecordPage);
    }
    // Null brings back the viewer's own launcher, so later tests do not end up in RecordPage.
    void TearDown() override { SetHelpLauncher(nullptr); }
};

// A folder of that name does not count as a page.
bool Exists(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(HelpTest, EachCommandOpensItsPageBesideTheProgram) {
    struct Case {
        int command;
        const char* page;
    };
    const Case cases[] = {
        {IDM_HELPCONTENTS, "contents.html"},
        {IDM_HELPKEYBOARD, "keyboard.html"},
        {IDM_HELPONHELP, "using-help.html"},
    };
    BeepLog beeps;
    for (const Case& c : cases) {
        // Emptied for each command, so the size of 1 below means this command opened exactly one
        // page.
        g_opened.clear();
        w.Command(c.command);
        ASSERT_EQ(g_opened.size(), 1u) << c.page;
        EXPECT_EQ(g_opened[0], winscratch::ProgramDir() + "\\help\\" + c.page);
        // RecordPage reports success without looking at the disk, so whether the page exists is
        // checked separately.
        EXPECT_TRUE(Exists(g_opened[0])) << "the build installs " << c.page;
    }
    EXPECT_TRUE(beeps.beeps().empty());
}

TEST_F(HelpTest, TheDialogsPagesAreInstalledToo) {
    // Asks for the pages directly by their context numbers, without opening the two dialogs.
    for (int context : {kHelpDisplayOptions, kHelpPageSetup}) {
        g_opened.clear();
        EXPECT_TRUE(ShowHelpContext(w.hwnd(), context));
        ASSERT_EQ(g_opened.size(), 1u);
        EXPECT_TRUE(Exists(g_opened[0])) << g_opened[0];
    }
}

// A page that cannot be shown (no browser, no page) is named in a message
// box after the error beep; Help on help stays silent.
TEST_F(HelpTest, AFailureSaysWhichPageCouldNotBeShown) {
    // The loaded file gives the window the title that the message box is expected to carry.
    w.Load(winscratch::WriteFile("helped.txt", "x\r\n"));
    // From here each launch is reported as failed, although the pages exist.
    g_openWorks = false;
    struct Case {
        int command;
        const char* page;
    };
    const Case cases[] = {{IDM_HELPCONTENTS, "contents.html"}, {IDM_HELPKEYBOARD, "keyboard.html"}};
    for (const Case& c : cases) {
        // New logs in each round, so one beep and one box are expected per command and not in
        // total.
        BeepLog beeps;
        DialogAnswerer answerer(IDOK);
        w.Command(c.command);
        EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONHAND}) << c.page;
        ASSERT_EQ(answerer.seen().size(), 1u) << c.page;
        EXPECT_EQ(answerer.seen()[0].caption, "Ambrel - helped.txt");
        const std::string page = winscratch::ProgramDir() + "\\help\\" + c.page;
        EXPECT_TRUE(answerer.seen()[0].Shows("Cannot show the help page " + page + "."))
            << c.page;
    }
    BeepLog beeps;
    DialogAnswerer answerer(IDOK);
    // This launch fails too, yet neither a beep nor a box may follow.
    w.Command(IDM_HELPONHELP);
    EXPECT_TRUE(beeps.beeps().empty());
    EXPECT_TRUE(answerer.seen().empty());
}

TEST(HelpLaunch, AMissingPageIsNotOpened) {
    const std::string missing = winscratch::Dir() + "\\no-such-help.html";
    // Calls the real launcher, past RecordPage. Both paths must be refused, so no program is
    // started by this test.
    EXPECT_FALSE(LaunchWithShell(nullptr, missing.c_str()));
    EXPECT_FALSE(LaunchWithShell(nullptr, winscratch::Dir().c_str())) << "a folder is no page";
}

TEST(About, ShowsTheVersionLineAndEndsWithOneOnOk) {
    ViewerWindow w;
    char expected[128];
    FormatVersionLine(expected, sizeof expected);
    DialogAnswerer answerer(IDOK);
    // The command returns the result of the dialog: 1 after OK, and 0 after Cancel in the next
    // test.
    EXPECT_EQ(w.Send(WM_COMMAND, IDM_ABOUT, 0), 1);
    ASSERT_EQ(answerer.seen().size(), 1u);
    const cmdtest::SeenDialog& about = answerer.seen()[0];
    EXPECT_EQ(about.caption, "About Kaldo");
    EXPECT_EQ(about.Text(IDC_ABOUT_VERSION), expected);
    // A search backwards from position 0 can match only at the start, so this tests for the
    // prefix. It also catches an empty version line, which the comparison above would let pass.
    EXPECT_EQ(std::string(expected).rfind("Version ", 0), 0u);
}

TEST(About, CancelEndsWithZero) {
    ViewerWindow w;
    DialogAnswerer answerer(IDCANCEL);
    EXPECT_EQ(w.Send(WM_COMMAND, IDM_ABOUT, 0), 0);
    EXPECT_EQ(answerer.seen().size(), 1u);
}

}  // namespace
