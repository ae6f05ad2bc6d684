// FMExtensionProc: the File Manager's entry into the library.
// One handler per event; the procedure itself only dispatches.
#include <cstring>

#include "fmext/extension.h"
#include "fmext/fm_interface.h"

namespace {

// Asks the File Manager for its first selected item. True when there is
// one; its path is then in `selection.szName`. A name that fills the whole
// field without a NUL (a misbehaving File Manager) is refused, never read
// beyond the field.
bool FirstSelection(HWND fileManager, fm::GetFileSelA* selection) {
    std::memset(selection, 0, sizeof *selection);
    SendMessageA(fileManager, fm::kGetFileSelA, 0, reinterpret_cast<LPARAM>(selection));
    return SelectedPathLength(selection->szName, sizeof selection->szName) > 0;
}

// FMEVENT_LOAD, lParam: the FMS_LOAD to fill. Returns the menu handle (0
// refuses the load).
LONG OnLoad(fm::Load* load) {
    load->dwSize = sizeof(fm::Load);  // 52 in the 32-bit build, 64 in the 64-bit one
    g_extension.menuDelta = load->wMenuDelta;
    LoadExtensionSettings();
    static_assert(sizeof load->szMenuName >= kMenuTitleSize, "the title fits the menu name");
    std::memcpy(load->szMenuName, g_extension.menuTitle, sizeof g_extension.menuTitle);
    HMENU menu = LoadMenuA(g_extension.instance, "KaldoDLL");
    load->hMenu = menu;
    // The platform's handles carry 32 significant bits; the File Manager
    // takes the handle from FMS_LOAD and this value only as "not zero".
    return static_cast<LONG>(reinterpret_cast<LONG_PTR>(menu));
}

// FMEVENT_INITMENU, lParam: the extension's menu. Hands the selection to a
// running viewer and enables "Start Kal&do", or grays it when nothing is
// selected (and no conversation is attempted).
LONG OnInitMenu(HWND fileManager, HMENU menu) {
    fm::GetFileSelA selection;
    const UINT start = g_extension.menuDelta + kItemStart;
    if (FirstSelection(fileManager, &selection)) {
        SendOpenToViewer(fileManager, selection.szName);
        EnableMenuItem(menu, start, MF_BYCOMMAND | MF_ENABLED);
    } else {
        EnableMenuItem(menu, start, MF_BYCOMMAND | MF_GRAYED);
    }
    return 0;
}

// Item 1, "Start Kal&do": a new viewer on the first selected item.
LONG OnStart(HWND fileManager) {
    fm::GetFileSelA selection;
    if (FirstSelection(fileManager, &selection)) StartViewer(fileManager, selection.szName);
    return 0;
}

}  // namespace

// window: the File Manager window. message: taken as 16 bits. parameter:
// FMS_LOAD* (FMEVENT_LOAD), the extension's HMENU (FMEVENT_INITMENU), unused
// for the item numbers 1 to 3. Every other message, FMEVENT_UNLOAD
// included, does nothing.
LONG WINAPI FMExtensionProc(HWND window, WORD message, LPARAM parameter) {
    switch (message) {
    case fm::kEventLoad:
        return OnLoad(reinterpret_cast<fm::Load*>(parameter));
    case fm::kEventInitMenu:
        return OnInitMenu(window, reinterpret_cast<HMENU>(parameter));
    case kItemStart:
        return OnStart(window);
    case kItemOptions:
        DialogBoxParamA(g_extension.instance, "DialogOptions", window, OptionsDlgProc, 0);
        return 0;
    case kItemAbout:
        DialogBoxParamA(g_extension.instance, "DialogAbout", window, AboutDlgProc, 0);
        return 0;
    default:
        return 0;
    }
}
