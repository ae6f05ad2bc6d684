// The host's side of the extension interface: loading, the menu, the
// selection, the log.
#include <cstdarg>
#include <cstring>

#include "tools/fmhost/host.h"

HostState g_host;

namespace {

// The FMS_LOAD handed to FMEVENT_LOAD lies above 4 GB in the 64-bit build,
// so that an extension that cut its parameter to 32 bits would fail
// plainly; it ends where its page ends and the next page is only reserved,
// so that writing past it faults.
fm::Load* HighLoadBlock(bool* high) {
    const SIZE_T page = 4096;
    char* base = nullptr;
#ifdef _WIN64
    for (ULONG_PTR at = 0x100000000ull; base == nullptr && at < 0x7ff000000000ull;
         at += 0x100000000ull)
        base = static_cast<char*>(
            VirtualAlloc(reinterpret_cast<void*>(at), 2 * page, MEM_RESERVE, PAGE_READWRITE));
#endif
    if (base == nullptr)
        base = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE, PAGE_READWRITE));
    if (base == nullptr || VirtualAlloc(base, page, MEM_COMMIT, PAGE_READWRITE) == nullptr)
        return nullptr;
#ifdef _WIN64
    *high = reinterpret_cast<ULONG_PTR>(base) > 0xFFFFFFFFull;
#else
    *high = false;  // a 32-bit process has no address above 4 GB
#endif
    return reinterpret_cast<fm::Load*>(base + page - sizeof(fm::Load));
}

// The File Manager numbers an extension's items from its delta.
void RenumberItems(HMENU menu, UINT delta) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT id = GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separator or submenu
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID;
        info.wID = id + delta;
        SetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    }
}

}  // namespace

void HostLog(const char* format, ...) {
    if (g_host.log == nullptr) return;
    std::va_list args;
    va_start(args, format);
    std::vfprintf(g_host.log, format, args);
    va_end(args);
    std::fputc('\n', g_host.log);
    std::fflush(g_host.log);
}

// Logs "load size=N high=0|1 delta=N title=TEXT" and returns true when the
// extension gave a menu; "refused" otherwise.
bool LoadExtension(HWND window) {
    bool high = false;
    fm::Load* load = HighLoadBlock(&high);
    if (load == nullptr) return false;
    std::memset(load, 0, sizeof *load);
    load->wMenuDelta = g_host.options.delta;
    const LONG answer = g_host.proc(window, fm::kEventLoad, reinterpret_cast<LPARAM>(load));
    if (answer == 0 || load->hMenu == nullptr) {
        HostLog("refused");
        return false;
    }
    // The name as the extension left it, never read beyond its field.
    std::memcpy(g_host.menuName, load->szMenuName, sizeof load->szMenuName);
    g_host.menuName[fm::kMenuTextLen] = '\0';
    g_host.extensionMenu = load->hMenu;
    RenumberItems(load->hMenu, g_host.options.delta);
    AppendMenuA(GetMenu(window), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(load->hMenu),
                g_host.menuName);
    DrawMenuBar(window);
    HostLog("load size=%lu high=%d delta=%u title=%s", static_cast<unsigned long>(load->dwSize),
            high ? 1 : 0, g_host.options.delta, g_host.menuName);
    // What the menu bar now shows, read back: its items and the last title,
    // and the extension's items with their numbers.
    HMENU bar = GetMenu(window);
    const int count = GetMenuItemCount(bar);
    char text[64] = {};
    GetMenuStringA(bar, static_cast<UINT>(count - 1), text, sizeof text, MF_BYPOSITION);
    HostLog("menubar items=%d last=%s", count, text);
    for (int i = 0; i < GetMenuItemCount(load->hMenu); ++i) {
        const UINT id = GetMenuItemID(load->hMenu, i);
        if (id == 0) continue;
        GetMenuStringA(load->hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        HostLog("item %u %s", id, text);
    }
    return true;
}

int InitExtensionMenu(HWND window) {
    if (g_host.extensionMenu == nullptr) return -1;
    g_host.proc(window, fm::kEventInitMenu, reinterpret_cast<LPARAM>(g_host.extensionMenu));
    const UINT state =
        GetMenuState(g_host.extensionMenu, g_host.options.delta + 1, MF_BYCOMMAND);
    const bool enabled = state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
    HostLog("initmenu start=%s", enabled ? "enabled" : "grayed");
    return enabled ? 1 : 0;
}

void RunExtensionItem(HWND window, UINT item) {
    HostLog("command %u", item);
    g_host.proc(window, static_cast<WORD>(item), 0);
    HostLog("command %u done", item);
}

void UnloadExtension(HWND window) {
    if (g_host.proc != nullptr) g_host.proc(window, fm::kEventUnload, 0);
    HostLog("unload");
}

// FM_GETFILESELA: wParam the index of the selected item, lParam the
// extension's FMS_GETFILESELA. Fills it and returns 1, or returns 0 when
// there is no such item. A path of more than 259 characters is cut to fit
// with its NUL, except under /fill, which fills all 260 bytes and leaves
// the NUL out on purpose.
LRESULT AnswerGetFileSel(WPARAM index, LPARAM selection) {
    auto* item = reinterpret_cast<fm::GetFileSelA*>(selection);
    HostLog("getfilesel %u", static_cast<unsigned>(index));
    if (item == nullptr || index >= g_host.options.selection.size()) return 0;
    const std::string& path = g_host.options.selection[index];
    const std::size_t field = sizeof item->szName;
    if (g_host.options.fill) {
        std::string filled = path;
        filled.resize(field, 'x');
        std::memcpy(item->szName, filled.data(), field);
    } else {
        const std::size_t length = path.size() < field ? path.size() : field - 1;
        std::memcpy(item->szName, path.data(), length);
        item->szName[length] = '\0';
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        item->ftTime = data.ftLastWriteTime;
        item->dwSize = data.nFileSizeLow;
        item->bAttr = static_cast<BYTE>(data.dwFileAttributes);
    }
    return 1;
}
