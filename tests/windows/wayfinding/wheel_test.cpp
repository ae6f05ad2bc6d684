// The mouse wheel on the real window: notches move the top by the system's
// lines a notch, fractions of a notch add up, a page where the system says
// so, sideways with Shift and with a tilt; and the wheel takes the same
// steps as the keys. A capture after three notches is written beside the
// test program as wheel-page.bmp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_support.h"
#include "support/pump.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"

namespace {

std::string NumberedLines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

// The system's wheel settings, set for as long as the object lives.
class WheelSettings {
public:
    WheelSettings() {
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines_, 0);
        SystemParametersInfoW(SPI_GETWHEELSCROLLCHARS, 0, &chars_, 0);
    }
    ~WheelSettings() { Set(lines_, chars_); }
    WheelSettings(const WheelSettings&) = delete;
    WheelSettings& operator=(const WheelSettings&) = delete;
    static void Set(UINT lines, UINT chars) {
        SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0);
        SystemParametersInfoW(SPI_SETWHEELSCROLLCHARS, chars, nullptr, 0);
    }

private:
    UINT lines_ = 3, chars_ = 3;
};

// Wheel messages as the system posts them: key state and signed turn.
void Turn(ViewerWindow& w, UINT message, WPARAM keys, int turn) {
    w.Post(message, MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(turn))),
           MAKELPARAM(100, 100));
}

struct WheelCase {
    const char* name;
    UINT linesPerNotch;  // the system's setting; WHEEL_PAGESCROLL: a page
    UINT charsPerNotch;
    UINT message;
    WPARAM keys;
    std::vector<int> turns;  // one message each
    int linesDown;           // where the top goes, in lines...
    int pagesDown;           // ...and in pages
    int columnsRight;        // hOffset's change
};

const WheelCase kCases[] = {
    {"three notches at the system's three lines", 3, 3, WM_MOUSEWHEEL, 0, {-120, -120, -120}, 9, 0, 0},
    {"the system's five lines a notch", 5, 3, WM_MOUSEWHEEL, 0, {-120}, 5, 0, 0},
    {"away from the user moves up", 3, 3, WM_MOUSEWHEEL, 0, {120, 120}, -6, 0, 0},
    {"a precise wheel's eighths add up to a notch", 3, 3, WM_MOUSEWHEEL, 0,
     {-15, -15, -15, -15, -15, -15, -15, -15}, 3, 0, 0},
    {"a touchpad's fractions add up to a line", 1, 3, WM_MOUSEWHEEL, 0, {-50, -50, -20}, 1, 0, 0},
    {"a turn back drops the fraction", 1, 3, WM_MOUSEWHEEL, 0, {-100, 100, -100}, 0, 0, 0},
    {"a page a notch where the system says so", WHEEL_PAGESCROLL, 3, WM_MOUSEWHEEL, 0, {-120}, 0, 1, 0},
    {"a page up", WHEEL_PAGESCROLL, 3, WM_MOUSEWHEEL, 0, {120}, 0, -1, 0},
    {"no lines a notch scrolls nothing", 0, 3, WM_MOUSEWHEEL, 0, {-120, -120}, 0, 0, 0},
    {"Shift and towards the user: right", 3, 3, WM_MOUSEWHEEL, MK_SHIFT, {-120}, 0, 0, 3},
    {"Shift and away: left", 3, 3, WM_MOUSEWHEEL, MK_SHIFT, {120}, 0, 0, -3},
    {"a tilt right by the system's characters", 3, 4, WM_MOUSEHWHEEL, 0, {120, 120}, 0, 0, 8},
    {"a tilt left", 3, 3, WM_MOUSEHWHEEL, 0, {-120}, 0, 0, -3},
    {"a tilt's fractions add up", 3, 3, WM_MOUSEHWHEEL, 0, {40, 40, 40}, 0, 0, 3},
    {"Ctrl and the wheel move nothing", 3, 3, WM_MOUSEWHEEL, MK_CONTROL, {-120}, 0, 0, 0},
};

TEST(Wheel, NotchesMoveByTheSystemsLinesAndCharacters) {
    const WheelSettings kept;
    ViewerWindow w(640, 320);
    ViewerState& s = w.state();
    w.Load(winscratch::WriteFile("wheel.txt", NumberedLines(3000)));
    const int page = s.pageLines;
    ASSERT_GT(page, 5);
    constexpr int kStart = 100;
    for (const WheelCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Room to move left where the case moves sideways.
        const int kStartColumn = c.message == WM_MOUSEHWHEEL || (c.keys & MK_SHIFT) ? 6 : 0;
        WheelSettings::Set(c.linesPerNotch, c.charsPerNotch);
        w.Key(VK_HOME);
        w.Send(WMU_STEP, kStart, -1);
        s.hOffset = kStartColumn;
        s.wheelRows = WheelTurns{};
        s.wheelColumns = WheelTurns{};
        ASSERT_EQ(w.LineText(0), "line " + std::to_string(kStart));
        for (int turn : c.turns) Turn(w, c.message, c.keys, turn);
        EXPECT_EQ(w.LineText(0), "line " + std::to_string(kStart + c.linesDown + c.pagesDown * page));
        EXPECT_EQ(s.hOffset, kStartColumn + c.columnsRight);
        if (&c == &kCases[0]) {
            const cmdtest::Capture shot(w.hwnd());
            shot.Save(winscratch::ProgramDir() + "\\wheel-page.bmp");
            EXPECT_NE(shot.At(s.clientWidth - 4, (page - 1) * s.lineHeight + s.lineHeight / 2),
                      s.workspaceColour)
                << "a full page below the new top";
        }
    }
}

// The wheel takes the keys' own steps: over wrapped lines longer than a
// page, three notches go where nine Down keys go, row by row, at the start
// and at the end of the file.
TEST(Wheel, TakesTheKeysStepsOverWrappedLines) {
    const WheelSettings kept;
    WheelSettings::Set(3, 3);
    ViewerWindow w(320, 160);
    std::string text;
    for (int i = 0; i < 40; ++i) text += std::string(200 + 37 * i, static_cast<char>('a' + i % 26)) + "\r\n";
    w.Load(winscratch::WriteFile("wheel-wrap.txt", text));
    w.Command(IDM_WRAP);
    ASSERT_NE(g_displayOptions.flags & DF_WRAP, 0u);
    for (const bool fromEnd : {false, true}) {
        SCOPED_TRACE(fromEnd ? "up from the end" : "down from the start");
        const WPARAM key = fromEnd ? VK_UP : VK_DOWN;
        const int turn = fromEnd ? 120 : -120;
        std::vector<FileOffset> byKeys, byWheel;
        w.Key(fromEnd ? VK_END : VK_HOME);
        for (int k = 0; k < 4; ++k) {
            for (int n = 0; n < 3; ++n) w.Key(key);
            byKeys.push_back(w.TopOffset());
        }
        w.Key(fromEnd ? VK_END : VK_HOME);
        w.state().wheelRows = WheelTurns{};
        for (int k = 0; k < 4; ++k) {
            Turn(w, WM_MOUSEWHEEL, 0, turn);
            byWheel.push_back(w.TopOffset());
        }
        EXPECT_EQ(byWheel, byKeys);
        EXPECT_NE(byWheel.front(), byWheel.back());
    }
}

// The system's own wheel input, as a mouse driver gives it (SendInput), reaches
// the window under the pointer and moves it: three notches down, a tilt
// right.
TEST(Wheel, TheSystemsWheelInputMovesThePage) {
    const WheelSettings kept;
    WheelSettings::Set(3, 3);
    ViewerWindow w(640, 320);
    w.Load(winscratch::WriteFile("wheel-input.txt", NumberedLines(3000)));
    SetForegroundWindow(w.hwnd());
    SetFocus(w.hwnd());
    POINT inside = {100, 100};
    ClientToScreen(w.hwnd(), &inside);
    SetCursorPos(inside.x, inside.y);
    w.Settle();
    ASSERT_EQ(GetFocus(), w.hwnd());
    const auto send = [](DWORD flags, int turn) {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = flags;
        in.mi.mouseData = static_cast<DWORD>(turn);
        return SendInput(1, &in, sizeof in);
    };
    for (int k = 0; k < 3; ++k) ASSERT_EQ(send(MOUSEEVENTF_WHEEL, -WHEEL_DELTA), 1u);
    EXPECT_TRUE(PumpUntil([&] { return w.LineText(0) == "line 9"; }, 2000)) << w.LineText(0);
    ASSERT_EQ(send(MOUSEEVENTF_HWHEEL, WHEEL_DELTA), 1u);
    EXPECT_TRUE(PumpUntil([&] { return w.state().hOffset == 3; }, 2000)) << w.state().hOffset;
}

}  // namespace
