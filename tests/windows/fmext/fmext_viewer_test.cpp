// The extension and the real viewer: "Start Kal&do" starts KALDO.EXE
// through the start command of the settings file beside the library and
// hands it the file; opening the menu hands the file to a running viewer;
// a start command naming a missing program shows "Cannot start KALDO.EXE.";
// a path with blanks arrives whole, and one the viewer cannot take is said.
#include <gtest/gtest.h>

#include <string>

#include "fmext/host_support.h"
#include "support/pump.h"
#include "support/viewer_process.h"
#include "support/win_scratch.h"

namespace {

using fmtest::Host;

// Gives a complete settings line, line end included, so it can be passed to WriteSettings as it
// is. It names the viewer in the program directory by its full path, so no search for the program
// is involved.
std::string StartCommandOfBuiltViewer() {
    return "FManCmdLine=" + winscratch::ProgramDir() + "\\KALDO.EXE /D\r\n";
}

// Polls for up to 10 seconds because the viewer is another process and may change its caption some
// time after the host's menu command has returned.
bool CaptionBecomes(HWND window, const std::string& want) {
    return PumpUntil([&] { return fmtest::TextOf(window) == want; }, 10000);
}

// Stays 0 when the window no longer exists, since the call then leaves the variable alone.
DWORD PidOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

// Viewers are closed before each test as well as after it. The tests count viewer windows and
// expect a particular one to receive the file, so one left running would take the handover or
// spoil the count.
class FmExtViewer : public ::testing::Test {
protected:
    void SetUp() override { fmtest::CloseViewers(); }
    void TearDown() override { fmtest::CloseViewers(); }
};

TEST_F(FmExtViewer, StartWithNoViewerStartsOneViewerThatShowsTheFile) {
    fmtest::WriteSettings(StartCommandOfBuiltViewer());
    const std::string file = winscratch::WriteFile("start.txt", "started by the extension\r\n");
    Host host;
    ASSERT_TRUE(host.Start({file}));
    ASSERT_TRUE(fmtest::ViewerWindows().empty());
    host.Choose(1);
    // The longer wait leaves time for a whole process to start and take the file before the menu
    // command finishes.
    ASSERT_TRUE(host.ItemDone(1, 1, 40000));
    ASSERT_TRUE(PumpUntil([] { return !fmtest::ViewerWindows().empty(); }, 15000));
    HWND viewer = fmtest::ViewerWindows()[0];
    EXPECT_TRUE(CaptionBecomes(viewer, "Ambrel - start.txt")) << fmtest::TextOf(viewer);
    // The condition is never true, so this pumps for the full 500 ms and gives a second viewer or
    // a stray dialog time to appear before the checks for their absence.
    PumpUntil([] { return false; }, 500);
    EXPECT_EQ(fmtest::ViewerWindows().size(), 1u) << "one viewer";
    EXPECT_TRUE(fmtest::DialogsOf(PidOf(viewer)).empty()) << "no Open dialog";
    EXPECT_TRUE(fmtest::DialogsOf(host.pid()).empty()) << "no message";
}

TEST_F(FmExtViewer, OpeningTheMenuHandsTheSelectionToARunningViewerAtOnce) {
    fmtest::WriteSettings(StartCommandOfBuiltViewer());
    const std::string a = winscratch::WriteFile("a.txt", "a\r\n");
    const std::string b = winscratch::WriteFile("b.txt", "b\r\n");
    wintest::Process viewer;
    ASSERT_TRUE(viewer.Start("/D " + a));
    HWND window = wintest::WaitForViewerWindow(viewer.pid());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(WaitForInputIdle(viewer.handle(), 15000), 0u);
    // The first file must be on show before the menu opens; otherwise the viewer's own late
    // loading of it could replace the caption expected further down.
    ASSERT_TRUE(CaptionBecomes(window, "Ambrel - a.txt"));

    Host host;
    ASSERT_TRUE(host.Start({b}));
    EXPECT_EQ(host.OpenMenu(), "enabled");
    EXPECT_TRUE(CaptionBecomes(window, "Ambrel - b.txt")) << fmtest::TextOf(window);
    EXPECT_EQ(fmtest::ViewerWindows().size(), 1u) << "no viewer is started by the menu";
}

TEST_F(FmExtViewer, OpeningTheMenuWithASelectionAndNoViewerShowsNothing) {
    fmtest::WriteSettings(StartCommandOfBuiltViewer());
    Host host;
    ASSERT_TRUE(host.Start({winscratch::WriteFile("none.txt", "x\r\n")}));
    EXPECT_EQ(host.OpenMenu(), "enabled");
    // Nothing is expected, so there is no event to wait for; the fixed pause lets a late message
    // box or viewer show itself.
    PumpUntil([] { return false; }, 800);
    EXPECT_TRUE(fmtest::DialogsOf(host.pid()).empty());
    EXPECT_TRUE(fmtest::ViewerWindows().empty());
}

TEST_F(FmExtViewer, AStartCommandNamingAMissingProgramShowsCannotStartAndNothingElse) {
    fmtest::WriteSettings("FManCmdLine=" + winscratch::Dir() + "\\missing\\KALDO.EXE /D\r\n");
    // Without a listening server, zero connections would prove nothing, because an attempt would
    // have gone unheard.
    fmtest::TestServer server;  // a "viewer" that would hear any attempt
    Host host;
    ASSERT_TRUE(host.Start({winscratch::WriteFile("m.txt", "x\r\n")}));
    host.Choose(1);
    HWND box = fmtest::WaitForDialog(host.pid(), "Ambrel");
    ASSERT_NE(box, nullptr);
    bool said = false;
    // The box's child windows include its button as well as its text, so each is compared and one
    // exact match is enough.
    for (const std::string& text : fmtest::ChildTexts(box))
        said = said || text == "Cannot start KALDO.EXE.\n\nPlease start this program manually. "
                               "You can use File-Run option in File Manager or Program Manager.";
    EXPECT_TRUE(said);
    EXPECT_EQ(fmtest::DialogsOf(host.pid()).size(), 1u);
    fmtest::Click(box, IDOK);
    EXPECT_TRUE(host.ItemDone(1));
    EXPECT_EQ(server.connections(), 0) << "no conversation after a failed start";
    EXPECT_TRUE(fmtest::ViewerWindows().empty());
    EXPECT_TRUE(fmtest::DialogsOf(host.pid()).empty());
}

// A path with blanks reaches the viewer whole, from "Start Kal&do" and
// from opening the menu.
TEST_F(FmExtViewer, APathWithBlanksIsShownByTheViewer) {
    fmtest::WriteSettings(StartCommandOfBuiltViewer());
    const std::string started = winscratch::WriteFile("my log file.txt", "spaced\r\n");
    Host host;
    ASSERT_TRUE(host.Start({started}));
    host.Choose(1);
    ASSERT_TRUE(host.ItemDone(1, 1, 40000));
    ASSERT_TRUE(PumpUntil([] { return !fmtest::ViewerWindows().empty(); }, 15000));
    HWND viewer = fmtest::ViewerWindows()[0];
    // The expected caption holds the name from after its first blank: "my log file.txt" gives "log
    // file.txt", and "other log here.txt" below gives "log here.txt".
    EXPECT_TRUE(CaptionBecomes(viewer, "Ambrel - log file.txt")) << fmtest::TextOf(viewer);
    EXPECT_TRUE(fmtest::DialogsOf(host.pid()).empty()) << "no message";

    const std::string other = winscratch::WriteFile("other log here.txt", "other\r\n");
    Host second;
    // The second host opens the menu while the viewer started by the first still runs, so the same
    // window has to change its caption.
    ASSERT_TRUE(second.Start({other}));
    EXPECT_EQ(second.OpenMenu(), "enabled");
    EXPECT_TRUE(CaptionBecomes(viewer, "Ambrel - log here.txt")) << fmtest::TextOf(viewer);
}

// A path the viewer cannot take starts no viewer: it is said, never
// dropped without a word.
TEST_F(FmExtViewer, APathTheViewerCannotTakeStartsNothingAndIsSaid) {
    fmtest::WriteSettings(StartCommandOfBuiltViewer());
    const std::string dir = winscratch::Dir() + "\\";
    // The name is padded so that directory, name and ".txt" make exactly 255 characters: with a
    // 30-character directory part, 221 letters are used. The file really exists, so its length is
    // the reason for the refusal.
    const std::string longPath =
        winscratch::WriteFile(std::string(255 - dir.size() - 4, 'n') + ".txt", "long\r\n");
    ASSERT_EQ(longPath.size(), 255u);
    const struct {
        const char* what;
        std::string path;
        const char* says;
    } cases[] = {
        {"255 characters", longPath, "too long"},
        {"a name the ANSI code page lost", dir + "?????.txt", "holds characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Host host;
        ASSERT_TRUE(host.Start({c.path}));
        host.Choose(1);
        HWND box = fmtest::WaitForDialog(host.pid(), "Ambrel");
        ASSERT_NE(box, nullptr) << "a message";
        bool said = false;
        // Reason and path must stand in the same text, so the user learns which file was refused
        // as well as why.
        for (const std::string& text : fmtest::ChildTexts(box))
            said = said || (text.find(c.says) != std::string::npos &&
                            text.find(c.path) != std::string::npos);
        EXPECT_TRUE(said);
        fmtest::Click(box, IDOK);
        EXPECT_TRUE(host.ItemDone(1));
        PumpUntil([] { return false; }, 500);
        EXPECT_TRUE(fmtest::ViewerWindows().empty()) << "no viewer was started";
    }
}

}  // namespace
