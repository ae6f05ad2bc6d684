// The status line on the real window: hidden until turned on, its rows taken
// from the page, and what it says after Home, End and a thumb drag on the
// 8 GiB sparse file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shared/long_files.h"
#include "wayfinding/wayfinding_support.h"

namespace {

using wayfinding::StatusBar;
using wayfinding::StatusPart;

// A local name for the shared constant, 8,589,934,592 bytes going by the size text expected below.
constexpr long long kHuge = longfiles::kHuge;

// "Offset ... (0xTOP)  P%" for the window's top line, P rounded down.
void ExpectPosition(const ViewerWindow& w, const char* when) {
    // The percentage divides by kHuge / 100, which truncates to 85,899,345. A top at the middle,
    // 4,294,967,296, gives 50, and only a top within the last 92 bytes could give 100, which is
    // why End can be expected to say 99%.
    const long long top = w.TopOffset();
    char hex[40];
    std::snprintf(hex, sizeof hex, "(0x%llX)  %lld%%", top, top / (kHuge / 100));
    const std::string text = StatusPart(w.hwnd(), 0);
    EXPECT_NE(text.find(hex), std::string::npos) << when << ": " << text;
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" check.
    EXPECT_EQ(text.rfind("Offset ", 0), 0u) << when;
}

TEST(StatusLine, HiddenUntilTurnedOnAndItsRowsComeFromThePage) {
    ViewerWindow w(640, 480);
    EXPECT_EQ(StatusBar(w.hwnd()), nullptr) << "off by default: the page is as it always was";
    // Kept so that the last part of the test can show that turning the bar off gives back the same
    // rows.
    const int height = w.state().clientHeight;
    EXPECT_EQ(height, 480);
    w.Command(IDM_STATUSLINE);
    HWND bar = StatusBar(w.hwnd());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowVisible(bar));
    RECT barRect, client;
    GetWindowRect(bar, &barRect);
    GetClientRect(w.hwnd(), &client);
    // GetWindowRect answers in screen coordinates and GetClientRect in client ones, so only the
    // bar's height is carried from one to the other. The bar is a child inside the client area, so
    // client.bottom still includes its rows while state().clientHeight must not.
    const int barHeight = barRect.bottom - barRect.top;
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(w.state().clientHeight, client.bottom - barHeight);
    EXPECT_EQ(g_displayOptions.statusLine, 1);

    HMENU display = GetSubMenu(GetMenu(w.hwnd()), 1);
    // The menu is never opened here, so the message that precedes its display is sent by hand. The
    // check mark is read only after it.
    SendMessageA(w.hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(display), 1);
    EXPECT_TRUE(GetMenuState(display, IDM_STATUSLINE, MF_BYCOMMAND) & MF_CHECKED);

    w.Command(IDM_STATUSLINE);
    // FindWindowExA also finds hidden windows, so null means the bar is gone and not merely
    // invisible.
    EXPECT_EQ(StatusBar(w.hwnd()), nullptr);
    EXPECT_EQ(w.state().clientHeight, height);
    SendMessageA(w.hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(display), 1);
    EXPECT_FALSE(GetMenuState(display, IDM_STATUSLINE, MF_BYCOMMAND) & MF_CHECKED);
}

TEST(StatusLine, ShownAtCreationWhenTheSettingsSaySo) {
    // Set before the window is constructed, because the test is about what creation itself does
    // with the setting.
    g_displayOptions.statusLine = 1;
    ViewerWindow w(640, 480);
    ASSERT_NE(StatusBar(w.hwnd()), nullptr);
    RECT client;
    GetClientRect(w.hwnd(), &client);
    EXPECT_LT(w.state().clientHeight, client.bottom);
}

TEST(StatusLine, WhereTheTopLineIsInTheHugeFile) {
    ViewerWindow w(640, 480);
    w.Load(wayfinding::HugeFile());
    w.Command(IDM_STATUSLINE);
    EXPECT_EQ(StatusPart(w.hwnd(), 0), "Offset 0 (0x0)  0%");
    EXPECT_EQ(StatusPart(w.hwnd(), 1), "Size 8,589,934,592");
    EXPECT_EQ(StatusPart(w.hwnd(), 2), "Text  ASCII  No Wrap");

    w.Key(VK_END);
    ASSERT_EQ(w.LineOffset(1), kHuge) << "End shows the last line";
    ExpectPosition(w, "End");
    EXPECT_NE(StatusPart(w.hwnd(), 0).find("99%"), std::string::npos);

    int low = 0, high = 0;
    GetScrollRange(w.hwnd(), SB_VERT, &low, &high);
    w.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, (high + 1) / 2), 0);
    w.Settle();
    // A guard that the drag really moved far into the file; the exact top depends on where lines
    // begin, so ExpectPosition works from whatever it is.
    ASSERT_GT(w.TopOffset(), kHuge / 4);
    ExpectPosition(w, "thumb drag");

    w.Key(VK_HOME);
    EXPECT_EQ(StatusPart(w.hwnd(), 0), "Offset 0 (0x0)  0%");

    w.Command(IDM_WRAP);
    w.Command(IDM_HEX);
    EXPECT_EQ(StatusPart(w.hwnd(), 2), "Hex Dump  ANSI  Wrap");
}

}  // namespace
