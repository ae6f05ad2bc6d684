// A page with a frozen title, a marked line and a selection, captured from
// the screen and checked by the colours of its rows. The capture is also
// written beside the test program as commands-page.bmp.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_support.h"
#include "support/win_scratch.h"

namespace {

using cmdtest::Capture;
using cmdtest::Click;
using cmdtest::DoubleClick;

COLORREF Inverted(COLORREF c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

// Gives the menu colour, which the title rows use, a value of its own for
// as long as it lives: by default it may equal the window colour.
class MenuColour {
public:
    explicit MenuColour(COLORREF colour) : saved_(GetSysColor(COLOR_MENU)) { Set(colour); }
    ~MenuColour() { Set(saved_); }

private:
    static void Set(COLORREF colour) {
        const INT element = COLOR_MENU;
        SetSysColors(1, &element, &colour);
    }
    COLORREF saved_;
};

TEST(Screenshot, TitleMarkedLineAndSelectionShowInTheirColours) {
    const MenuColour title(RGB(200, 220, 240));
    ViewerWindow w(480, 16 * 20);
    ViewerState& s = w.state();
    std::string text;
    for (int i = 0; i < 40; ++i) text += "row " + std::to_string(i) + "\r\n";
    w.Load(winscratch::WriteFile("screenshot.txt", text));

    Click(w, 0);
    Click(w, 1, MK_SHIFT);
    w.Command(IDM_FREEZETITLE);  // two title rows above the page
    ASSERT_EQ(s.titleLines.last, 2);
    DoubleClick(w, 3);           // page row 3 marked
    DoubleClick(w, 6);           // page row 6 marked, inside the selection below
    Click(w, 5);
    Click(w, 7, MK_SHIFT);       // page rows 5 to 7 selected
    w.Settle();

    const Capture shot(w.hwnd());
    shot.Save(winscratch::ProgramDir() + "\\commands-page.bmp");
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF menu = GetSysColor(COLOR_MENU);
    ASSERT_NE(menu, window) << "the title must differ from the page";
    const int h = s.lineHeight;
    const int x = s.clientWidth - 5;
    // Screen rows: 0-1 title, then page rows 0, 1, ...
    const std::vector<COLORREF> expected = {
        menu, menu,                                  // the frozen title
        window, window, window,                      // page rows 0-2
        s.highlightBack,                             // page row 3: marked
        window,                                      // page row 4
        Inverted(window),                            // page row 5: selected
        Inverted(s.highlightBack),                   // page row 6: marked and selected
        Inverted(window),                            // page row 7: selected
        window,                                      // page row 8
    };
    for (size_t row = 0; row < expected.size(); ++row) {
        const int y = static_cast<int>(row) * h + h / 2;
        EXPECT_EQ(shot.At(x, y), expected[row]) << "screen row " << row;
        EXPECT_EQ(shot.At(x, static_cast<int>(row) * h), expected[row]) << "top of row " << row;
        EXPECT_EQ(shot.At(x, static_cast<int>(row) * h + h - 1), expected[row])
            << "bottom of row " << row;
    }
    // The title's text is drawn: some pixel of its first row differs from
    // its background.
    bool ink = false;
    for (int px = 0; px < 6 * s.charWidth && !ink; ++px)
        for (int py = 0; py < h && !ink; ++py) ink = shot.At(px, py) != menu;
    EXPECT_TRUE(ink);
}

}  // namespace
