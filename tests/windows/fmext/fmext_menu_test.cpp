// FMEVENT_LOAD and FMEVENT_INITMENU as FMHOST drives them: the FMS_LOAD
// above 4 GB, the menu title, the start item enabled or grayed, and the
// execute string the extension sends (to a DDE server in this process).
#include <gtest/gtest.h>

#include <string>

#include "fmext/host_support.h"
#include "support/pump.h"
#include "support/win_scratch.h"

namespace {

using fmtest::Host;
using fmtest::TestServer;

std::string Nul(const std::string& text) { return text + std::string(1, '\0'); }

TEST(FmExtLoad, FillsAnFmsLoadAboveFourGigabytesWithItsSizeTitleAndMenu) {
    fmtest::WriteSettings("");
    Host host;
    ASSERT_TRUE(host.Start({}));
    // In 64 bits the host placed the structure above 4 GB at the end of its
    // page: a parameter cut to 32 bits would have crashed or written
    // elsewhere. In 32 bits it is 52 bytes, and writing more would fault.
    EXPECT_EQ(host.Line("load"), fmtest::LoadLine("Kal&do!"));
    EXPECT_EQ(host.Line("menubar"), "menubar items=2 last=Kal&do!") << "File and the extension";
    // The host numbered the three items from its delta.
    EXPECT_EQ(host.Line("item", 1), "item 1001 Start Kal&do");
    EXPECT_EQ(host.Line("item", 2), "item 1002 &Options...");
    EXPECT_EQ(host.Line("item", 3), "item 1003 &About...");
}

TEST(FmExtMenu, NoSelectionGraysStartAndAttemptsNoConversation) {
    fmtest::WriteSettings("");
    TestServer server;
    ASSERT_TRUE(server.running());
    Host host;
    ASSERT_TRUE(host.Start({}));
    EXPECT_EQ(host.OpenMenu(), "grayed");
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_TRUE(server.executes().empty());
    // Item 1 without a selection does nothing either.
    host.Choose(1);
    EXPECT_TRUE(host.ItemDone(1));
    EXPECT_EQ(server.connections(), 0);
    EXPECT_TRUE(fmtest::DialogsOf(host.pid()).empty());
}

TEST(FmExtMenu, ASelectionEnablesStartAndSendsOpenWithThePathQuoted) {
    fmtest::WriteSettings("");
    TestServer server;
    ASSERT_TRUE(server.running());
    Host host;
    ASSERT_TRUE(host.Start({"C:\\TEXT\\A.TXT", "C:\\TEXT\\B.TXT"}));
    EXPECT_EQ(host.OpenMenu(), "enabled");
    ASSERT_EQ(server.executes().size(), 1u);
    EXPECT_EQ(server.executes()[0], Nul("[OPEN \"C:\\TEXT\\A.TXT\"]")) << "the first item only";
    EXPECT_EQ(server.executes()[0].size(), 23u) << "22 characters and the NUL";
    EXPECT_EQ(server.connections(), 1);
    // The quotes keep a path with blanks whole in the viewer's parser.
    Host spaced;
    ASSERT_TRUE(spaced.Start({"C:\\MY DIR\\A.TXT"}));
    EXPECT_EQ(spaced.OpenMenu(), "enabled");
    ASSERT_EQ(server.executes().size(), 2u);
    EXPECT_EQ(server.executes()[1], Nul("[OPEN \"C:\\MY DIR\\A.TXT\"]"));
}

TEST(FmExtMenu, ADirectoryIsHandedOverLikeAFile) {
    fmtest::WriteSettings("");
    TestServer server;
    Host host;
    ASSERT_TRUE(host.Start({winscratch::Dir()}));
    EXPECT_EQ(host.OpenMenu(), "enabled");
    ASSERT_EQ(server.executes().size(), 1u);
    EXPECT_EQ(server.executes()[0], Nul("[OPEN \"" + winscratch::Dir() + "\"]"));
}

// The message a refused path brings, its text; "" when none came.
std::string RefusalShown(Host& host) {
    HWND box = fmtest::WaitForDialog(host.pid(), "Ambrel");
    if (box == nullptr) return "";
    std::string said;
    for (const std::string& text : fmtest::ChildTexts(box))
        if (text.find("KALDO.EXE") != std::string::npos) said = text;
    fmtest::Click(box, IDOK);
    return said;
}

// The viewer takes 256 bytes: a quoted path of 246 characters fills them;
// a longer one is said to be too long and never sent (the viewer would
// drop it without a word).
TEST(FmExtMenu, APathTheViewerCannotTakeIsSaidNotSent) {
    fmtest::WriteSettings("");
    TestServer server;
    const std::string fits = "C:\\" + std::string(243, 'p');
    ASSERT_EQ(fits.size(), 246u);
    Host host;
    ASSERT_TRUE(host.Start({fits}));
    EXPECT_EQ(host.OpenMenu(), "enabled");
    ASSERT_EQ(server.executes().size(), 1u);
    EXPECT_EQ(server.executes()[0], Nul("[OPEN \"" + fits + "\"]"));
    EXPECT_EQ(server.executes()[0].size(), 256u) << "the viewer's whole buffer";

    const struct {
        const char* what;
        std::string path;  // as the File Manager hands it over
        const char* says;
    } refused[] = {
        {"247 characters", "C:\\" + std::string(244, 'q'), "too long"},
        {"255 characters", "C:\\" + std::string(252, 'q'), "too long"},
        {"a longer name, cut to 259 by the host", "C:\\" + std::string(400, 'r'), "too long"},
        {"characters lost to the ANSI code page", "C:\\?????.txt", "holds characters"},
        {"a bracket", "C:\\[old]\\a.txt", "holds characters"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const size_t sent = server.executes().size();
        Host other;
        ASSERT_TRUE(other.Start({c.path}));
        const int nth = other.PostOpenMenu();
        const std::string said = RefusalShown(other);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_TRUE(other.WaitForLine("initmenu", nth));
        EXPECT_EQ(server.executes().size(), sent) << "nothing sent";
    }
}

TEST(FmExtMenu, ANameWithoutItsNulFromAMisbehavingHostIsRefused) {
    fmtest::WriteSettings("");
    TestServer server;
    // /fill: the host fills all 260 bytes of szName and leaves out the NUL.
    Host host;
    ASSERT_TRUE(host.Start({"C:\\" + std::string(400, 'q')}, "/fill"));
    EXPECT_EQ(host.OpenMenu(), "grayed");
    host.Choose(1);
    EXPECT_TRUE(host.ItemDone(1));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(server.connections(), 0) << "nothing read beyond the field, nothing sent";
    EXPECT_TRUE(fmtest::DialogsOf(host.pid()).empty());
    EXPECT_TRUE(fmtest::ViewerWindows().empty());
}

}  // namespace
