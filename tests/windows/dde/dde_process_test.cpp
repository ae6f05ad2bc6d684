// KALDO.EXE started with /D as a process, driven by dde-client, a DDE client
// in a process of its own, as the File Manager extension drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pump.h"
#include "support/viewer_process.h"
#include "support/win_scratch.h"
#include "viewer/window/viewer.h"

namespace {

using wintest::Process;

// dde-client's exit statuses.
constexpr int kAck = 0, kNotProcessed = 1, kFailed = 2, kNoConnection = 3;

// Runs dde-client (from folder `dir`, by default the tests' own) with `args`
// (each one word) and gives its exit status.
int Client(const std::vector<std::string>& args, const std::string& dir = "") {
    std::string line;
    for (const std::string& a : args) line += "\"" + a + "\" ";
    Process client;
    if (!client.Start(line, "dde-client.exe", dir)) return -1;
    PumpUntil([&] { return WaitForSingleObject(client.handle(), 0) == WAIT_OBJECT_0; }, 30000);
    return client.ExitCodeAfter(0);
}

// As hex: quotes in the text would need the command line's escapes.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

int Execute(const std::string& text, const std::string& dir = "") {
    return Client({"execute-hex", Hex(text) + "00"}, dir);
}

std::string Caption(HWND window) {
    char text[128] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool CaptionBecomes(HWND window, const std::string& want) {
    return PumpUntil([&] { return Caption(window) == want; }, 5000);
}

// The rightmost client column of the first rows that differs from the
// row's last pixel: short in Text, wide in Hex Dump for the same short line.
int InkRight(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    HDC dc = GetDC(window);
    int right = -1;
    for (int y = 0; y < 16 && y < r.bottom; ++y) {
        const COLORREF background = GetPixel(dc, r.right - 1, y);
        for (int x = r.right - 2; x > right; --x)
            if (GetPixel(dc, x, y) != background) {
                right = x;
                break;
            }
    }
    ReleaseDC(window, dc);
    return right;
}

class ViewerProcess : public ::testing::Test {
protected:
    // Starts KALDO.EXE from folder `dir` (by default the tests' own).
    void Launch(const std::string& file, const std::string& dir = "") {
        // The command line knows no quotes: the scratch folder has no blanks.
        ASSERT_TRUE(viewer.Start("/D " + file, "KALDO.EXE", dir));
        window = wintest::WaitForViewerWindow(viewer.pid());
        ASSERT_NE(window, nullptr);
        // The window shows before the server registers; a client waits for
        // the first message wait, as the File Manager extension does.
        ASSERT_EQ(WaitForInputIdle(viewer.handle(), 15000), 0u);
    }
    void TearDown() override {
        if (viewer.ExitCodeAfter(0) == -1000 && IsWindow(window)) PostMessageA(window, WM_CLOSE, 0, 0);
        viewer.ExitCodeAfter(15000);
    }
    Process viewer;
    HWND window = nullptr;
};

TEST_F(ViewerProcess, OpenDisplayAndWindowCommandsChangeTheViewer) {
    const std::string a = winscratch::WriteFile("a.txt", "hello\r\n");
    const std::string b = winscratch::WriteFile("b.txt", "hello\r\n");
    const std::string spaced = winscratch::WriteFile("sp ace.txt", "x\r\n");
    Launch(a);
    ASSERT_TRUE(CaptionBecomes(window, "Ambrel - a.txt")) << Caption(window);

    EXPECT_EQ(Execute("[open " + b + "]"), kAck);
    EXPECT_TRUE(CaptionBecomes(window, "Ambrel - b.txt")) << Caption(window);
    PumpUntil([] { return false; }, 300);
    const int textInk = InkRight(window);
    EXPECT_GE(textInk, 0) << "the text line is seen";
    EXPECT_LT(textInk, 200);

    EXPECT_EQ(Execute("[Display Hex][Window Maximize]"), kAck);
    EXPECT_TRUE(PumpUntil([&] { return IsZoomed(window) != 0; }, 5000));
    EXPECT_TRUE(PumpUntil([&] { return InkRight(window) > 300; }, 5000))
        << "a hex dump line reaches far right; ink ends at " << InkRight(window);

    EXPECT_EQ(Execute("[Open \"" + spaced + "\"]"), kAck);
    EXPECT_TRUE(CaptionBecomes(window, "Ambrel - sp ace.txt")) << Caption(window);

    EXPECT_EQ(Execute("[Open a.txt][Jump]"), kNotProcessed);
    EXPECT_TRUE(CaptionBecomes(window, "Ambrel - a.txt")) << "opened before the fault";
}

TEST_F(ViewerProcess, RefusesOtherServicesTopicsTransactionsAndLongData) {
    Launch(winscratch::WriteFile("refuse.txt", "x\r\n"));
    EXPECT_EQ(Client({"connect"}), kAck);
    EXPECT_EQ(Client({"--wildcard", "connect"}), kNoConnection);
    EXPECT_EQ(Client({"--topic", "Other", "connect"}), kNoConnection);
    EXPECT_EQ(Client({"--service", "Kaldo", "connect"}), kNoConnection);
    const int request = Client({"request", "Status"});
    EXPECT_TRUE(request == kNotProcessed || request == kFailed) << "request: " << request;
    const int poke = Client({"poke", "Status"});
    EXPECT_TRUE(poke == kNotProcessed || poke == kFailed) << "poke: " << poke;
    // 257 bytes: "[Display Hex]", blanks and the NUL.
    const std::string data = "[Display Hex]" + std::string(243, ' ');
    EXPECT_EQ(Execute(data), kNotProcessed);
    EXPECT_EQ(Client({"execute-hex", Hex(data.substr(0, 256))}), kNotProcessed) << "no NUL";
    EXPECT_EQ(Execute(data.substr(0, 255)), kAck) << "255 characters and the NUL fit";
}

TEST_F(ViewerProcess, TheDdeCommandStopsTheServerUntilSwitchedOnAgain) {
    Launch(winscratch::WriteFile("dde.txt", "x\r\n"));
    EXPECT_EQ(Execute("[DDE]"), kAck);
    EXPECT_TRUE(PumpUntil([] { return Client({"connect"}) == kNoConnection; }, 5000));
    PostMessageA(window, WM_COMMAND, IDM_IGNOREDDE, 0);
    EXPECT_TRUE(PumpUntil([] { return Client({"connect"}) == kAck; }, 5000));
}

TEST_F(ViewerProcess, ExitClosesTheViewerAfterTheTransaction) {
    Launch(winscratch::WriteFile("exit.txt", "x\r\n"));
    EXPECT_EQ(Execute("[Exit][Display Hex]"), kAck);
    EXPECT_EQ(viewer.ExitCodeAfter(15000), 0);
}

// The two architectures over DDE: a client of one drives a viewer of the
// other (the execute data and the path in it cross between a 32-bit and a
// 64-bit process), then ends it.
class AcrossArchitectures : public ViewerProcess {
protected:
    void SetUp() override {
        peer = wintest::PeerProgramDir();
        if (peer.empty()) GTEST_SKIP() << "KALDO_PEER_BIN names no other build";
    }
    void Drive(const std::string& viewerDir, const std::string& clientDir) {
        const std::string a = winscratch::WriteFile("across-a.txt", "hello\r\n");
        const std::string b = winscratch::WriteFile("across-b.txt", "hello\r\n");
        Launch(a, viewerDir);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Execute("[open " + b + "][Display Hex]", clientDir), kAck);
        EXPECT_TRUE(CaptionBecomes(window, "Ambrel - across-b.txt")) << Caption(window);
        EXPECT_TRUE(PumpUntil([&] { return InkRight(window) > 300; }, 5000))
            << "a hex dump line reaches far right; ink ends at " << InkRight(window);
        EXPECT_EQ(Execute("[Exit]", clientDir), kAck);
        EXPECT_EQ(viewer.ExitCodeAfter(15000), 0);
    }
    std::string peer;
};

TEST_F(AcrossArchitectures, ThisBuildsClientDrivesTheOtherBuildsViewer) {
    Drive(peer, "");
    EXPECT_NE(wintest::IsWow64(viewer.handle()), wintest::IsWow64(GetCurrentProcess()))
        << "the other build's viewer is of the other architecture";
}

TEST_F(AcrossArchitectures, TheOtherBuildsClientDrivesThisBuildsViewer) {
    Drive("", peer);
}

}  // namespace
