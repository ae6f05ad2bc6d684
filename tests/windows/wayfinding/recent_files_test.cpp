// The recent files in the real window's File menu: listed above Exit as
// files load, chosen to load again, and a missing one dropped with a message.
#include <gtest/gtest.h>

#include <string>

#include "support/dialog_watch.h"
#include "support/win_scratch.h"
#include "viewer/settings/recent_files.h"
#include "wayfinding/wayfinding_support.h"

namespace {

// The File menu as the user opens it.
HMENU OpenFileMenu(HWND window) {
    HMENU file = GetSubMenu(GetMenu(window), 0);
    // Sends the message that opening the menu would send, so the window can bring its items up to
    // date without entering the menu's own modal loop.
    SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    return file;
}

std::string ItemText(HMENU menu, int id) {
    char text[300] = "";
    GetMenuStringA(menu, static_cast<UINT>(id), text, sizeof text, MF_BYCOMMAND);
    return text;
}

TEST(RecentFiles, ListedAboveExitChosenAndDroppedWhenGone) {
    const std::string a = winscratch::WriteFile("first.txt", "first\r\n");
    const std::string b = winscratch::WriteFile("second&more.txt", "second\r\n");
    ViewerWindow w(640, 480);
    HMENU file = OpenFileMenu(w.hwnd());
    // GetMenuState returns -1 for an item that does not exist.
    EXPECT_EQ(GetMenuState(file, IDM_RECENTFIRST, MF_BYCOMMAND), static_cast<UINT>(-1))
        << "no list before a file was loaded";
    const int items = GetMenuItemCount(file);

    w.Load(a);
    w.Load(b);
    // Loading the first file again must move its entry to the top and not add a third one, hence
    // two files and a separator below.
    w.Load(a);
    file = OpenFileMenu(w.hwnd());
    EXPECT_EQ(GetMenuItemCount(file), items + 3) << "two files and a separator";
    EXPECT_EQ(ItemText(file, IDM_RECENTFIRST), "&1 " + a);
    std::string doubled = b;
    // A single "&" in a menu text marks the next letter as its shortcut, so the name must appear
    // as "second&&more.txt" to be shown correctly.
    doubled.insert(doubled.find('&'), "&");
    EXPECT_EQ(ItemText(file, IDM_RECENTFIRST + 1), "&2 " + doubled);
    // The list goes in above Exit, which must remain the last item.
    EXPECT_EQ(GetMenuItemID(file, GetMenuItemCount(file) - 1), static_cast<UINT>(IDM_EXIT));
    OpenFileMenu(w.hwnd());
    EXPECT_EQ(GetMenuItemCount(file), items + 3) << "opening the menu again lists them once";

    // Choosing the second entry also brings it to the front, which makes the first file the second
    // entry for the step after its removal.
    w.Command(IDM_RECENTFIRST + 1);
    EXPECT_EQ(std::string(w.state().file.path), b);
    EXPECT_EQ(w.LineText(0), "second");

    winscratch::Remove(a);
    wintest::BeepLog beeps;
    wintest::DialogWatch watch;
    w.Command(IDM_RECENTFIRST + 1);  // the list is now b, a
    ASSERT_EQ(watch.seen().size(), 1u);
    EXPECT_TRUE(watch.seen()[0].Shows("Cannot find " + a +
                                      ".\nIt is removed from the recent files."));
    EXPECT_EQ(beeps.beeps(), std::vector<UINT>{MB_ICONEXCLAMATION});
    EXPECT_EQ(std::string(w.state().file.path), b) << "the file shown stays";
    file = OpenFileMenu(w.hwnd());
    // One file and the separator are left.
    EXPECT_EQ(GetMenuItemCount(file), items + 2);
    EXPECT_EQ(g_recentFiles.count, 1);
}

}  // namespace
