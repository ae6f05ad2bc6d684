// The real DDE server of a viewer window in this process, driven by a DDE
// client on a second thread: every command as the message it becomes, the
// "Ignore DDE" switch, both failure boxes and a nested transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dde/server_support.h"
#include "support/dialog_watch.h"
#include "support/pump.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"
#include "viewer/window/dde/dde_active.h"
#include "viewer/window/dde/dde_server.h"

namespace {

using ddetest::Execute;
using ddetest::MessageLog;
using ddetest::Outcome;

// A viewer window with its server switched on the way the menu does it.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The menu command is a toggle: with a server already running it would stop it instead of
        // starting it.
        ASSERT_FALSE(g_ddeActive);
        w.Command(IDM_IGNOREDDE);
        ASSERT_TRUE(g_ddeActive);
    }
    void TearDown() override {
        // A test may have stopped the server itself, and a second toggle would start it again.
        if (g_ddeActive) w.Command(IDM_IGNOREDDE);
        g_ddeml = DdemlEntries{DdeInitializeA, DdeNameService};
    }
    // Refreshes the menu as Windows would before opening it, then reads the mark. The item is
    // checked while DDE is ignored, so the result is the opposite of g_ddeActive.
    bool IgnoreDdeChecked() {
        HMENU file = GetSubMenu(GetMenu(w.hwnd()), 0);
        w.Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), MAKELPARAM(0, 0));
        return (GetMenuState(file, IDM_IGNOREDDE, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    ViewerWindow w;
};

// Each search starts again at the beginning of the string, so `with` must not contain `what`, or
// the loop would not end.
std::string Replace(std::string s, const std::string& what, const std::string& with) {
    for (size_t at; (at = s.find(what)) != std::string::npos;) s.replace(at, what.size(), with);
    return s;
}

struct CommandCase {
    const char* name;
    std::string execute;  // %F: a file that exists
    Outcome outcome;
    std::vector<std::string> messages;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandCases : public ServerTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandCases, ReachTheWindowAsTheirMessages) {
    const CommandCase& c = GetParam();
    const std::string file = winscratch::WriteFile("dde-command.txt", "some text\r\n");
    // Attached before the transaction so that messages sent while it runs are logged too.
    MessageLog log(w.hwnd());
    EXPECT_EQ(Execute(Replace(c.execute, "%F", file)), c.outcome);
    w.Settle();  // posted commands arrive after the transaction
    std::vector<std::string> want;
    for (const std::string& m : c.messages) want.push_back(Replace(m, "%F", file));
    // The whole list is compared, so an extra message or a different order fails as well as a
    // missing one.
    EXPECT_EQ(log.lines(), want);
}

const Outcome kAck = Outcome::Acknowledged;
const Outcome kNo = Outcome::NotProcessed;
using V = std::vector<std::string>;

// The rows fix three rules. A fault refuses the transaction but does not undo the commands before
// it: "[Print] x" still prints. An unknown word after Display is acknowledged and sends nothing.
// Exit and DDE wait for the end of the transaction: "[Exit][Display Hex]" logs command 112 first
// and WM_CLOSE after it.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandCases,
    ::testing::Values(
        CommandCase{"open", "[open %F]", kAck, V{"WMU_OPEN 0 %F"}},
        CommandCase{"open_without_path", "[Open]", kAck, V{"WMU_OPEN 0 (null)"}},
        CommandCase{"open_missing_file", "[Open c:\\no\\such.file]", kAck,
                    V{"WMU_OPEN 0 c:\\no\\such.file"}},
        CommandCase{"print", "[Print]", kAck, V{"WM_COMMAND 109 1"}},
        CommandCase{"display_every_word", "[Display Text][Display Hex][Display Raw][Display Wrap]",
                    kAck, V{"WM_COMMAND 111 0", "WM_COMMAND 112 0", "WM_COMMAND 113 0",
                            "WM_COMMAND 114 0"}},
        CommandCase{"display_other_word", "[Display Bold]", kAck, V{}},
        CommandCase{"window_on_top", "[Window OnTop]", kAck, V{"WM_COMMAND 116 0"}},
        CommandCase{"exit_after_the_transaction", "[Exit][Display Hex]", kAck,
                    V{"WM_COMMAND 112 0", "WM_CLOSE"}},
        CommandCase{"dde_after_the_transaction", "[DDE][Display Raw]", kAck,
                    V{"WM_COMMAND 113 0", "WM_COMMAND 107 0"}},
        CommandCase{"unknown_verb_after_an_open", "[Open %F][Jump]", kNo, V{"WMU_OPEN 0 %F"}},
        CommandCase{"stray_text", "[Print] x", kNo, V{"WM_COMMAND 109 1"}},
        CommandCase{"unclosed", "[Print", kNo, V{}},
        CommandCase{"empty", "", kAck, V{}},
        CommandCase{"blank", "  \r\n", kAck, V{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerTest, OpenShowsTheFileAndDisplayChangesTheFormat) {
    const std::string file = winscratch::WriteFile("dde sh.txt", "line\r\n");
    // The quotes keep the blank inside the path. Both commands of the one string must take effect:
    // the caption shows the file, and format 1 is Hex.
    EXPECT_EQ(Execute("[Open \"" + file + "\"][Display Hex]"), Outcome::Acknowledged);
    w.Settle();
    EXPECT_STREQ(w.state().caption, "Ambrel - dde sh.txt");
    EXPECT_EQ(g_displayOptions.format, 1);
}

// The protocol carries ANSI text: a path in the ANSI code page opens the
// file of that name, as the window holds names, in UTF-8.
TEST_F(ServerTest, AnAnsiPathOpensTheFileOfThatName) {
    const std::string file = winscratch::WriteFile("caf\xC3\xA9 dde.txt", "ansi\r\n");  // café dde.txt
    std::string ansi = file;
    // In UTF-8 the letter is the two bytes C3 A9, in Windows-1252 the single byte E9. The client
    // sends the short form, and the window is expected to hold the long one again.
    ansi.replace(ansi.find("\xC3\xA9"), 2, "\xE9");
    EXPECT_EQ(Execute("[Open \"" + ansi + "\"]"), Outcome::Acknowledged);
    w.Settle();
    EXPECT_EQ(std::string(w.state().file.path), file);
    EXPECT_STREQ(w.state().caption, "Ambrel - caf\xC3\xA9 dde.txt");
    EXPECT_EQ(w.LineText(0), "ansi");
}

// Each step starts from the state the previous one left. Nothing settles in between, so a change
// must be complete when Execute returns.
TEST_F(ServerTest, WindowCommandsChangeTheShowState) {
    EXPECT_EQ(Execute("[Window Maximize]"), Outcome::Acknowledged);
    EXPECT_TRUE(IsZoomed(w.hwnd()));
    EXPECT_EQ(Execute("[Window Restore]"), Outcome::Acknowledged);
    EXPECT_FALSE(IsZoomed(w.hwnd()));
    EXPECT_EQ(Execute("[Window Minimize]"), Outcome::Acknowledged);
    EXPECT_TRUE(IsIconic(w.hwnd()));
    EXPECT_EQ(Execute("[Window Restore]"), Outcome::Acknowledged);
    EXPECT_FALSE(IsIconic(w.hwnd()));
    EXPECT_EQ(Execute("[Window OnTop]"), Outcome::Acknowledged);
    EXPECT_EQ(w.state().onTop, 1);
    // OnTop is a toggle, so the same command now clears the state. The changed letter case shows
    // that verbs and words are matched without regard to it.
    EXPECT_EQ(Execute("[window ONTOP]"), Outcome::Acknowledged);
    EXPECT_EQ(w.state().onTop, 0);
}

TEST_F(ServerTest, DataThatCannotFitTheBufferIsRefusedUntouched) {
    MessageLog log(w.hwnd());
    ddetest::Transaction t;
    // The limit is 256 bytes with the NUL. "[Print]" is 7 bytes, so 249 blanks make 256 and the
    // NUL is one too many.
    t.data = ddetest::WithNul("[Print]" + std::string(249, ' '));  // 257 bytes
    EXPECT_EQ(ddetest::FromAnotherThread(t), Outcome::NotProcessed);
    // Exactly 256 bytes, but without a NUL there is no room left to end the text, so this is
    // refused too.
    t.data = "[Print]" + std::string(249, ' ');  // 256 bytes, no NUL
    EXPECT_EQ(ddetest::FromAnotherThread(t), Outcome::NotProcessed);
    // Checked before the accepted transaction, to show that neither refused one ran its Print
    // command.
    EXPECT_TRUE(log.lines().empty());
    t.data = ddetest::WithNul("[Print]" + std::string(248, ' '));  // 256 bytes with the NUL
    EXPECT_EQ(ddetest::FromAnotherThread(t), Outcome::Acknowledged);
    EXPECT_EQ(log.lines(), V{"WM_COMMAND 109 1"});
}

TEST_F(ServerTest, IgnoreDdeSwitchesTheServerAndItsCheckMark) {
    EXPECT_FALSE(IgnoreDdeChecked());
    // An empty command string is acknowledged and changes nothing, which makes it a plain test of
    // whether a client can reach the server.
    EXPECT_EQ(Execute(""), Outcome::Acknowledged);
    w.Command(IDM_IGNOREDDE);
    EXPECT_FALSE(g_ddeActive);
    EXPECT_TRUE(IgnoreDdeChecked());
    EXPECT_EQ(Execute(""), Outcome::NoConnection);
    w.Command(IDM_IGNOREDDE);
    EXPECT_TRUE(g_ddeActive);
    EXPECT_FALSE(IgnoreDdeChecked());
    EXPECT_EQ(Execute("[Display Raw]"), Outcome::Acknowledged);
    EXPECT_EQ(g_displayOptions.format, 2);
}

TEST_F(ServerTest, TheDdeCommandStopsTheServer) {
    EXPECT_EQ(Execute("[DDE]"), Outcome::Acknowledged);
    // The transaction is acknowledged while the server still runs; the switch-off is a message
    // that arrives afterwards and has to be handled before the checks.
    w.Settle();
    EXPECT_FALSE(g_ddeActive);
    EXPECT_TRUE(IgnoreDdeChecked());
    EXPECT_EQ(Execute("[Display Hex]"), Outcome::NoConnection);
}

// A transaction that arrives while a command of an earlier one still runs
// (here: inside WMU_OPEN, a message loop as a modal box or a print job runs
// one) is carried out whole, and the earlier one goes on unharmed.
TEST_F(ServerTest, ATransactionNestedInACommandLeavesTheFirstIntact) {
    const std::string first = winscratch::WriteFile("first.txt", "1\r\n");
    const std::string other = winscratch::WriteFile("other f.txt", "2\r\n");
    MessageLog log(w.hwnd());
    // The long path makes the nested text overwrite much of any buffer shared with the first
    // transaction, whose remaining commands would then be lost.
    ddetest::WaitingClient second("[Open " + std::string(120, 'z') + "][Display Wrap][Window OnTop]");
    // Starts as Failed, so the test also fails if the hook never sends the second transaction.
    Outcome nested = Outcome::Failed;
    log.onOpen = [&](const char* path) {
        // Only the first file's open starts the nested transaction. The nested open and the later
        // one of `other` come through the same hook and must not send it again.
        if (path != nullptr && std::string(path) == first) nested = second.Send();
    };
    EXPECT_EQ(Execute("[Open " + first + "][Display Hex][Open \"" + other + "\"]"),
              Outcome::Acknowledged);
    EXPECT_EQ(nested, Outcome::Acknowledged);
    // The nested commands stand together, directly after the open that let them in: 114 and 116
    // come before 112, the next command of the first transaction.
    EXPECT_EQ(log.lines(), (V{"WMU_OPEN 0 " + first, "WMU_OPEN 0 " + std::string(120, 'z'),
                              "WM_COMMAND 114 0", "WM_COMMAND 116 0", "WM_COMMAND 112 0",
                              "WMU_OPEN 0 " + other}));
    w.Settle();
    EXPECT_STREQ(w.state().caption, "Ambrel - other f.txt");
}

UINT WINAPI FailToInitialize(LPDWORD, PFNCALLBACK, DWORD, DWORD) { return DMLERR_SYS_ERROR; }
HDDEDATA WINAPI FailToRegister(DWORD, HSZ, HSZ, UINT) { return nullptr; }

struct FailureCase {
    const char* name;
    DdemlEntries entries;
    std::string text;
    // The expected g_ddeActive afterwards. A failed initialisation leaves the server off; a failed
    // registration leaves it on, though no client can find it.
    bool running;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Not built on ServerTest, whose SetUp requires the server to start without trouble.
class FailureCases : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureCases, TellTheUserAndLeaveTheServerAsTheySay) {
    const FailureCase& c = GetParam();
    ViewerWindow w;
    ASSERT_FALSE(g_ddeActive);
    // Must be in place before the menu command, which is what calls the entries.
    g_ddeml = c.entries;
    wintest::BeepLog beeps;
    {
        wintest::DialogWatch watch;
        w.Command(IDM_IGNOREDDE);
        ASSERT_EQ(watch.seen().size(), 1u);
        EXPECT_EQ(watch.seen()[0].caption, "Ambrel");
        EXPECT_TRUE(watch.seen()[0].Shows(c.text)) << "no text \"" << c.text << "\"";
    }
    g_ddeml = DdemlEntries{DdeInitializeA, DdeNameService};
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(g_ddeActive, c.running);
    EXPECT_EQ(Execute(""), Outcome::NoConnection) << "no client finds the service";
    // After the failed registration the server still counts as running and has to be switched off,
    // or the next test would start with g_ddeActive set.
    if (g_ddeActive) w.Command(IDM_IGNOREDDE);
    EXPECT_FALSE(g_ddeActive);
}

// Each row replaces one entry and keeps the other real, so the message box can be traced to that
// one step.
INSTANTIATE_TEST_SUITE_P(
    Table, FailureCases,
    ::testing::Values(FailureCase{"initialize", {FailToInitialize, DdeNameService},
                                  "DDE Initialize failed.\nServer functions disabled.", false},
                      FailureCase{"register", {DdeInitializeA, FailToRegister},
                                  "DDE Name Service [Register] failed...", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
