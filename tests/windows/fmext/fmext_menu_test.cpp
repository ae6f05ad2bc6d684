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

TEST(FmExtMenu, ASelectionEnablesStartAndSendsOpenWithThePathUnchanged) {
    fmtest::WriteSettings("");
    TestServer server;
    ASSERT_TRUE(server.running());
    Host host;
    ASSERT_TRUE(host.Start({"C:\\TEXT\\A.TXT", "C:\\TEXT\\B.TXT"}));
    EXPECT_EQ(host.OpenMenu(), "enabled");
    ASSERT_EQ(server.executes().size(), 1u);
    EXPECT_EQ(server.executes()[0], Nul("[OPEN C:\\TEXT\\A.TXT]")) << "the first item only";
    EXPECT_EQ(server.executes()[0].size(), 21u) << "20 characters and the NUL";
    EXPECT_EQ(server.connections(), 1);
    // A path with a blank goes without quotes (the viewer cuts it there).
    Host spaced;
    ASSERT_TRUE(spaced.Start({"C:\\MY DIR\\A.TXT"}));
    EXPECT_EQ(spaced.OpenMenu(), "enabled");
    ASSERT_EQ(server.executes().size(), 2u);
    EXPECT_EQ(server.executes()[1], Nul("[OPEN C:\\MY DIR\\A.TXT]"));
}

TEST(FmExtMenu, ADirectoryIsHandedOverLikeAFile) {
    fmtest::WriteSettings("");
    TestServer server;
    Host host;
    ASSERT_TRUE(host.Start({winscratch::Dir()}));
    EXPECT_EQ(host.OpenMenu(), "enabled");
    ASSERT_EQ(server.executes().size(), 1u);
    EXPECT_EQ(server.executes()[0], Nul("[OPEN " + winscratch::Dir() + "]"));
}

TEST(FmExtMenu, APathOf259CharactersFitsTheExecuteBuffer) {
    fmtest::WriteSettings("");
    TestServer server;
    const std::string path = "C:\\" + std::string(256, 'p');
    ASSERT_EQ(path.size(), 259u);
    Host host;
    ASSERT_TRUE(host.Start({path}));
    EXPECT_EQ(host.OpenMenu(), "enabled");
    ASSERT_EQ(server.executes().size(), 1u);
    EXPECT_EQ(server.executes()[0], Nul("[OPEN " + path + "]"));
    EXPECT_EQ(server.executes()[0].size(), 267u) << "of the 268-byte buffer";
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

TEST(FmExtMenu, ALongerNameFromAWellBehavedHostArrivesCutTo259) {
    fmtest::WriteSettings("");
    TestServer server;
    const std::string path = "C:\\" + std::string(400, 'r');
    Host host;
    ASSERT_TRUE(host.Start({path}));
    EXPECT_EQ(host.OpenMenu(), "enabled");
    ASSERT_EQ(server.executes().size(), 1u);
    EXPECT_EQ(server.executes()[0], Nul("[OPEN " + path.substr(0, 259) + "]"));
}

}  // namespace
