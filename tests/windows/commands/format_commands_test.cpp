// The Display commands, Always on Top, Exit and the check marks of the menus.
#include <gtest/gtest.h>

#include <string>

#include "command_support.h"
#include "support/win_scratch.h"
#include "viewer/window/dde/dde_active.h"

namespace {

std::string NumberedLines(int count, const std::string& tail = "") {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + tail + "\r\n";
    return s;
}

// Looks the item up by its command, so its place within the popup does not matter.
bool Checked(HMENU menu, int command) {
    return (GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Opens popup `position` of the menu bar as the system does before showing it.
HMENU OpenPopup(ViewerWindow& w, int position) {
    HMENU popup = GetSubMenu(GetMenu(w.hwnd()), position);
    w.Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(position, 0));
    return popup;
}

// The options keep one set of flags per format in formatFlags and the set in use in flags. The
// test gives each format different flags, so that a mix-up between them shows.
TEST(FormatCommands, EachFormatComesBackWithItsOwnFlags) {
    DisplayOptions& d = g_displayOptions;
    const std::uint32_t text = DF_EXPAND_TABS | DF_BACKGROUND;
    const std::uint32_t hex = DF_WRAP | DF_SPARE;
    const std::uint32_t raw = DF_FIXED_LENGTH;
    ViewerWindow w;
    // Text is the format in use, so its stored flags and the current ones have to start out equal.
    d.formatFlags[0] = d.flags = text;
    d.formatFlags[1] = hex;
    d.formatFlags[2] = raw;
    w.Load(winscratch::WriteFile("formats.txt", "a\tb\r\nsecond\r\n"));
    // The tab after one character fills up to column 8, which makes 7 spaces.
    EXPECT_EQ(w.LineText(0), "a       b") << "tabs expanded in Text";

    w.Command(IDM_HEX);
    EXPECT_EQ(d.format, 1);
    EXPECT_EQ(d.flags, hex);
    // The bytes of "a", tab, "b" and CR: the dump shows the file itself, with no tab expanded.
    EXPECT_EQ(w.LineText(0).substr(0, 16), "000000  6109620D") << "a Hex Dump line";
    w.Command(IDM_WRAP);  // Hex Dump loses its wrap
    // Wrap was on for Hex Dump, so the toggle takes it away and leaves the other flag alone.
    EXPECT_EQ(d.flags, DF_SPARE);

    w.Command(IDM_TEXT);
    EXPECT_EQ(d.format, 0);
    // Text must not inherit the wrap change just made in Hex Dump.
    EXPECT_EQ(d.flags, text);
    EXPECT_EQ(w.LineText(0), "a       b");

    w.Command(IDM_RAW);
    EXPECT_EQ(d.flags, raw);
    w.Command(IDM_HEX);
    EXPECT_EQ(d.flags, DF_SPARE) << "the wrap changed for Hex Dump stays changed";
    // The stored sets are checked as well as the current one, since a switch has to save to the
    // right place before it loads.
    EXPECT_EQ(d.formatFlags[0], text);
    EXPECT_EQ(d.formatFlags[1], DF_SPARE);
    EXPECT_EQ(d.formatFlags[2], raw);
}

TEST(FormatCommands, WrapOnAFixedLengthKeepsTheWidthAndReformats) {
    DisplayOptions& d = g_displayOptions;
    ViewerWindow w;
    d.formatFlags[0] = d.flags = DF_FIXED_LENGTH;
    d.lineLength = 40;
    // The options were changed behind the window's back; this makes it take over the width of 40
    // before the file is loaded.
    w.Send(WMU_RELAYOUT, 0, 0);
    const std::string longLine(100, 'x');
    w.Load(winscratch::WriteFile("fixed.txt", longLine + "\r\nnext\r\n"));
    ASSERT_EQ(w.state().formatWidth, 40);
    EXPECT_EQ(w.LineText(1), "next") << "cut at 40 without wrap";

    w.Command(IDM_WRAP);
    EXPECT_EQ(w.state().formatWidth, 40);
    EXPECT_EQ(d.flags, DF_FIXED_LENGTH | DF_WRAP);
    EXPECT_EQ(w.LineOffset(1), 40) << "the long line continues at 40";
    EXPECT_EQ(w.LineOffset(2), 80);
    EXPECT_EQ(w.LineText(3), "next");

    w.Command(IDM_WRAP);
    EXPECT_EQ(w.state().formatWidth, 40);
    // The width is 40 before and after, so a viewer that re-formats just on a change of width
    // would still show the wrapped rows here.
    EXPECT_EQ(w.LineText(1), "next") << "re-formatted although the width stayed";
}

TEST(FormatCommands, MenusShowTheStateInTheirCheckMarks) {
    ViewerWindow w;
    w.Load(winscratch::WriteFile("menus.txt", NumberedLines(5)));
    g_ddeActive = false;
    HMENU file = OpenPopup(w, 0);
    EXPECT_TRUE(Checked(file, IDM_IGNOREDDE)) << "DDE does not run";
    g_ddeActive = true;
    // The check marks are set when the popup opens, so it has to be opened again after each change
    // of state.
    OpenPopup(w, 0);
    EXPECT_FALSE(Checked(file, IDM_IGNOREDDE));
    g_ddeActive = false;

    struct Step {
        int command;
        int format;
    };
    // Ends with Text, and Hex Dump and Raw each come from a different format, so the old check
    // mark has to go each time.
    const Step steps[] = {{IDM_HEX, 1}, {IDM_RAW, 2}, {IDM_TEXT, 0}};
    for (const Step& step : steps) {
        w.Command(step.command);
        HMENU display = OpenPopup(w, 1);
        EXPECT_EQ(Checked(display, IDM_TEXT), step.format == 0);
        EXPECT_EQ(Checked(display, IDM_HEX), step.format == 1);
        EXPECT_EQ(Checked(display, IDM_RAW), step.format == 2);
        EXPECT_EQ(Checked(display, IDM_WRAP), (g_displayOptions.flags & DF_WRAP) != 0);
        // Wrap is toggled in each format, so its mark is seen both set and clear whatever the
        // format began with.
        w.Command(IDM_WRAP);
        OpenPopup(w, 1);
        EXPECT_EQ(Checked(display, IDM_WRAP), (g_displayOptions.flags & DF_WRAP) != 0);
    }
    HMENU display = OpenPopup(w, 1);
    EXPECT_FALSE(Checked(display, IDM_ONTOP));
    w.Command(IDM_ONTOP);
    OpenPopup(w, 1);
    EXPECT_TRUE(Checked(display, IDM_ONTOP));
    w.Command(IDM_ONTOP);
}

TEST(FormatCommands, AlwaysOnTopTogglesAndOptionMSetsIt) {
    ViewerWindow w;
    // Asks the system for the window's real style. The viewer's own onTop is checked beside it, as
    // the two could drift apart.
    auto topmost = [&] { return (GetWindowLongA(w.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    ASSERT_FALSE(topmost());
    w.Command(IDM_ONTOP);
    EXPECT_TRUE(topmost());
    EXPECT_EQ(w.state().onTop, 1);
    w.Command(IDM_ONTOP);
    EXPECT_FALSE(topmost());
    EXPECT_EQ(w.state().onTop, 0);
    w.Command(IDM_ONTOPSET);
    // Sent twice, since a plain toggle would pass the first time and switch off the second.
    w.Command(IDM_ONTOPSET);
    EXPECT_TRUE(topmost()) << "IDM_ONTOPSET switches on, never off";
    EXPECT_EQ(w.state().onTop, 1);
}

TEST(FormatCommands, ExitClosesTheWindow) {
    ViewerWindow w;
    w.Command(IDM_EXIT);
    // The window has to be destroyed by now, not merely hidden.
    EXPECT_FALSE(IsWindow(w.hwnd()));
}

TEST(FormatCommands, UnknownCommandsDoNothing) {
    ViewerWindow w;
    w.Load(winscratch::WriteFile("unknown.txt", NumberedLines(3)));
    // A copy by value, so later changes to the global options do not reach it.
    const DisplayOptions before = g_displayOptions;
    EXPECT_EQ(w.Send(WM_COMMAND, 999, 0), 0);
    EXPECT_EQ(g_displayOptions.format, before.format);
    EXPECT_EQ(g_displayOptions.flags, before.flags);
}

}  // namespace
