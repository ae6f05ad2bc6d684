// The Open dialog as the user sees it: its filters and the files it lists.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/pump.h"
#include "support/viewer_fixture.h"
#include "support/win_scratch.h"

namespace {

// What the dialog listed under the filter it was asked to show.
struct Listing {
    std::vector<std::string> filters;  // the texts of the filter box
    int chosenFilter = -1;             // 0-based, as the dialog opened
    std::vector<std::string> files;    // the names the file list shows
};

struct Watch {
    int filter = -1;   // 0-based filter to choose, -1 to keep the dialog's
    size_t want = 0;   // files expected: stop waiting once the list holds them
    DWORD since = 0;
    bool chosen = false;
    Listing seen;
    bool done = false;
};
Watch* g_watch = nullptr;

HWND FindChildOfClass(HWND parent, const char* cls) {
    HWND child = FindWindowExA(parent, nullptr, cls, nullptr);
    if (child != nullptr) return child;
    for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        HWND found = FindChildOfClass(c, cls);
        if (found != nullptr) return found;
    }
    return nullptr;
}

std::vector<std::string> ListedFiles(HWND dialog) {
    std::vector<std::string> names;
    HWND list = FindChildOfClass(dialog, WC_LISTVIEWA);
    if (list == nullptr) return names;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int k = 0; k < count; ++k) {
        char text[MAX_PATH] = {};
        LVITEMA item = {};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&item));
        names.push_back(text);
    }
    return names;
}

BOOL CALLBACK LookAtDialog(HWND window, LPARAM) {
    char cls[32] = {}, title[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    GetWindowTextA(window, title, sizeof title);
    if (std::string(cls) != "#32770" || std::string(title) != "Open" || !IsWindowVisible(window))
        return TRUE;
    Watch& w = *g_watch;
    HWND filters = GetDlgItem(window, 0x470 /* cmb1 */);
    if (!w.chosen) {
        w.seen.chosenFilter = static_cast<int>(SendMessageA(filters, CB_GETCURSEL, 0, 0));
        const int count = static_cast<int>(SendMessageA(filters, CB_GETCOUNT, 0, 0));
        for (int k = 0; k < count; ++k) {
            char text[1024] = {};
            if (SendMessageA(filters, CB_GETLBTEXTLEN, k, 0) < static_cast<LRESULT>(sizeof text))
                SendMessageA(filters, CB_GETLBTEXT, k, reinterpret_cast<LPARAM>(text));
            w.seen.filters.push_back(text);
        }
        if (w.filter >= 0 && w.filter < count) {
            SendMessageA(filters, CB_SETCURSEL, w.filter, 0);
            // What a choice in the box sends when its list closes.
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(0x470, CBN_SELENDOK),
                         reinterpret_cast<LPARAM>(filters));
        }
        w.chosen = true;
        w.since = GetTickCount();
        return FALSE;
    }
    w.seen.files = ListedFiles(window);
    if (w.seen.files.size() == w.want || GetTickCount() - w.since > 3000) {
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        w.done = true;
    }
    return FALSE;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_watch != nullptr && !g_watch->done)
        EnumThreadWindows(GetCurrentThreadId(), LookAtDialog, 0);
}

// Runs the Open command with `startup` as the start-up path and notes what
// the dialog offered and listed; the dialog is cancelled.
Listing OpenWith(ViewerWindow& w, const std::string& startup, int filter, size_t want) {
    lstrcpynA(g_startupPath, startup.c_str(), MAX_PATH);
    Watch watch;
    watch.filter = filter;
    watch.want = want;
    g_watch = &watch;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, OnTimer);
    EXPECT_EQ(w.Send(WM_COMMAND, IDM_OPEN, 0), 0) << "cancelled";
    KillTimer(nullptr, timer);
    g_watch = nullptr;
    return watch.seen;
}

TEST(OpenDialog, TheDefaultFilterListsTheStartupFileWhateverItsLength) {
    const std::string folder = winscratch::Dir() + "\\open";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string longName = std::string(146, 'n') + ".txt";
    for (const std::string& name : {longName, std::string("short.txt"), std::string("other.dat")})
        winscratch::WriteFile("open\\" + name, "x");
    ASSERT_LT(folder.size() + 1 + longName.size(), static_cast<size_t>(MAX_PATH));

    struct Case {
        const char* name;
        std::string startup;  // the name part of the start-up path
        int choose;           // filter to choose, -1 to keep
        int opened;           // the filter the dialog opened with
        std::vector<std::string> files;
    };
    const std::string longPattern = "*" + longName.substr(30);
    const Case cases[] = {
        {"a short name", "short.txt", 1, 0, {"short.txt"}},
        {"a long name", longName, 1, 0, {longName}},
        {"a long name, all files", longName, -1, 0, {longName, "other.dat", "short.txt"}},
        {"a long wildcard", longPattern, -1, 1, {longName}},
    };
    for (const Case& c : cases) {
        ViewerWindow w;
        const Listing seen = OpenWith(w, folder + "\\" + c.startup, c.choose, c.files.size());
        ASSERT_EQ(seen.filters.size(), 2u) << c.name;
        EXPECT_EQ(seen.filters[0], "Any File (*.*)") << c.name;
        EXPECT_EQ(seen.filters[1], "Default (" + c.startup + ")") << c.name;
        EXPECT_EQ(seen.chosenFilter, c.opened) << c.name;
        std::vector<std::string> files = seen.files;
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.files) << c.name;
    }
}

}  // namespace
