// The window of matching lines: an owned top-level window, so that the
// viewer's page keeps its size and layout while it is open (a pane would
// take rows from the page); it stays above the viewer, goes with it when
// the viewer is minimized or closed, and has no taskbar button of its own.
// Its client area is an owner-data list view (LVS_OWNERDATA: the list holds
// no items, only their count; LVN_GETDISPINFOW asks for the few shown) over
// a status bar. The window procedure is a dispatch to one handler per
// message family.
#include <windows.h>
#include <commctrl.h>

#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "common/win/owners.h"
#include "viewer/settings/options.h"
#include "viewer/window/find/find_dialogs.h"
#include "viewer/window/find/find_results.h"
#include "viewer/window/matches/match_build.h"
#include "viewer/window/matches/match_items.h"
#include "viewer/window/matches/match_query.h"
#include "viewer/window/matches/matches.h"
#include "viewer/window/rules/match_texts.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

namespace {

constexpr wchar_t kClass[] = L"KaldoMatchingLines";
// The build handed hits or progress over (wParam, lParam 0); see OnHits.
constexpr UINT WMU_HITS = WM_APP + 1;
constexpr int kListId = 1;
constexpr int kStatusId = 2;
constexpr int kCaptionSearch = 64;  // characters of the search in the caption
constexpr std::uint32_t kCodeBits = DF_CODE_ASCII | DF_CODE_EBCDIC | DF_CODE_UNICODE;
constexpr ULONGLONG kShowEveryMs = 200;

// The open window's state: made with the window, gone with it.
struct MatchWindow {
    HWND window = nullptr, list = nullptr, status = nullptr;
    HitStore hits;
    MatchBuild build;
    MatchItems items;
    std::unique_ptr<GdiObject<HFONT>> font;
    char path[kPathSize] = {};  // the file the list is of
    std::uint32_t code = 0;     // the code bits its search was prepared for
    SearchQuery query{};
    std::string search;         // for the caption
    MatchPhase phase = MatchPhase::kDone;
    QueryError error{};
    QueryFailure failure{};
    bool outOfMemory = false;
    FileOffset stopDone = 0, stopTotal = 0;
    // What a walk of the grown file goes on from: set when a walk ended.
    FileOffset walkedTo = 0;
    LineAnchor anchor{0, 1};
    bool growthWaiting = false;  // the file grew while a walk ran
    ULONGLONG shown = 0;         // when the count and the status were last shown
};

std::unique_ptr<MatchWindow> g_list;  // the one window, while open

void SetItemCount(MatchWindow* w, bool first) {
    // The first hits paint the list; later ones only what they add to the
    // lines in view, and the list does not scroll.
    const std::int64_t n = w->hits.size() < INT_MAX ? w->hits.size() : INT_MAX;
    ListView_SetItemCountEx(w->list, static_cast<int>(n),
                            first ? 0 : LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

// The caption and the status bar from the state.
void ShowState(MatchWindow* w) {
    char text[kMatchTextSize];
    MatchCaption(text, sizeof text, w->search.c_str(), w->hits.size());
    SetWindowTextUtf8(w->window, text);
    MatchSummary s{w->phase, w->hits.size(), 0, 0, 0, nullptr, -1, w->outOfMemory};
    if (w->phase == MatchPhase::kBuilding) {
        w->build.Progress(&s.done, &s.total);
    } else if (w->phase == MatchPhase::kStopped) {
        s.done = w->stopDone;
        s.total = w->stopTotal;
    } else if (w->phase == MatchPhase::kLimit) {
        s.line = w->failure.line;
        s.message = w->failure.message;
    } else if (w->phase == MatchPhase::kRefused) {
        s.message = w->error.message;
        s.at = w->error.offset;
    }
    MatchStatusText(text, sizeof text, &s);
    SendMessageW(w->status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(WideText(text).c_str()));
}

void StartWalk(MatchWindow* w, bool resume) {
    BuildRequest r{};
    r.query = w->query;
    r.file = g_viewer.file;
    r.file.offset = 0;
    r.displayFlags = w->code;
    r.resume = resume;
    r.walkedTo = w->walkedTo;
    r.anchor = w->anchor;
    r.hasLast = w->hits.size() > 0;
    if (r.hasLast) r.last = w->hits.At(w->hits.size() - 1);
    w->growthWaiting = false;
    if (resume) {
        // The line the file ended in may have grown: its text is made again.
        w->items.Forget();
        InvalidateRect(w->list, nullptr, FALSE);
    }
    w->phase = MatchPhase::kBuilding;
    if (!w->build.Start(w->window, WMU_HITS, r)) {
        w->phase = MatchPhase::kFailed;
        w->outOfMemory = true;
    }
    ShowState(w);
}

// A new list of the current search over the viewer's file.
void Rebuild(MatchWindow* w) {
    w->build.Stop();
    w->hits.Clear();
    w->items.SetLayout(CurrentLayout(), g_viewer.file.length);
    if (ListView_GetItemCount(w->list) != 0) ListView_SetItemCountEx(w->list, 0, 0);
    std::memcpy(w->path, g_viewer.file.path, sizeof w->path);
    w->code = g_displayOptions.flags & kCodeBits;
    w->search = SearchCaptionText(kCaptionSearch);
    w->outOfMemory = false;
    w->walkedTo = 0;
    w->anchor = LineAnchor{0, 1};
    w->growthWaiting = false;
    if (w->path[0] == '\0') {
        w->phase = MatchPhase::kDone;
        ShowState(w);
        return;
    }
    w->query = SearchQuery{};
    if (!PrepareCurrentSearch(&w->query, &w->error)) {
        w->phase = MatchPhase::kRefused;
        ShowState(w);
        return;
    }
    StartWalk(w, false);
}

// After a walk of the whole file: one of the file as follow mode now
// measures it, when it has changed. True when a walk started.
bool FollowFile(MatchWindow* w) {
    w->growthWaiting = false;
    const FileOffset now = g_viewer.file.length;
    if (now < w->walkedTo) {
        Rebuild(w);
        return true;
    }
    if (now == w->walkedTo) return false;
    StartWalk(w, true);
    return true;
}

// Shows item `index` in the viewer: its line selected, the match drawn.
void Jump(MatchWindow* w, int index) {
    if (index < 0 || index >= w->hits.size()) return;
    HWND main = GetWindow(w->window, GW_OWNER);
    if (main == nullptr || std::strcmp(w->path, g_viewer.file.path) != 0) return;
    const QueryLineHit hit = w->hits.At(index);
    if (IsIconic(main)) ShowWindow(main, SW_RESTORE);
    ShowHit(main, hit.offset, hit.length);
    SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HFONT MakeListFont() {
    LOGFONTW lf{};
    lf.lfHeight = g_viewer.lineHeight > 0 ? g_viewer.lineHeight : 16;  // the page's cell height
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    lstrcpyW(lf.lfFaceName, L"Courier New");
    return CreateFontIndirectW(&lf);
}

// ---- handlers ----

// WM_CREATE: the list and the status bar; -1 when they cannot be made.
LRESULT OnCreate(MatchWindow* w, HWND window) {
    w->window = window;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    w->status = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP,
                                0, 0, 0, 0, window, reinterpret_cast<HMENU>(kStatusId), instance,
                                nullptr);
    w->list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                                  LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                              0, 0, 0, 0, window, reinterpret_cast<HMENU>(kListId), instance,
                              nullptr);
    if (w->status == nullptr || w->list == nullptr) return -1;
    ListView_SetExtendedListViewStyle(w->list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    w->font.reset(new (std::nothrow) GdiObject<HFONT>(MakeListFont()));
    int charWidth = 8;
    if (w->font && w->font->get() != nullptr) {
        SendMessageW(w->list, WM_SETFONT, reinterpret_cast<WPARAM>(w->font->get()), FALSE);
        const WindowDC dc(w->list);
        const SelectedObject selected(dc.get(), w->font->get());
        TEXTMETRICW tm;
        if (GetTextMetricsW(dc.get(), &tm) && tm.tmAveCharWidth > 0) charWidth = tm.tmAveCharWidth;
    }
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = charWidth * (kItemTextUnits + 2);
    ListView_InsertColumn(w->list, 0, &column);
    return 0;
}

// WM_SIZE (size type, client width and height): the bar at the foot, the
// list over the rest.
LRESULT OnSize(MatchWindow* w, LPARAM lParam) {
    SendMessageW(w->status, WM_SIZE, 0, 0);
    RECT bar;
    GetWindowRect(w->status, &bar);
    const int height = HIWORD(lParam) - (bar.bottom - bar.top);
    MoveWindow(w->list, 0, 0, LOWORD(lParam), height > 0 ? height : 0, TRUE);
    return 0;
}

// WMU_HITS (0, 0): the build handed hits or progress over; takes them, and
// when the walk has ended, what it ended with. A file that grew meanwhile
// is walked on from where it ended.
LRESULT OnHits(MatchWindow* w) {
    const bool first = w->hits.size() == 0;
    BuildResult r{};
    const bool ended = w->build.Take(&w->hits, &r);
    // The list and the texts follow a few times a second; the hits are
    // taken as often as they come, so that few wait in the hand-over.
    const ULONGLONG now = GetTickCount64();
    if (!ended && !(first && w->hits.size() > 0) && now - w->shown < kShowEveryMs) return 0;
    w->shown = now;
    if (w->hits.size() > 0 || ended) SetItemCount(w, first);
    if (ended && w->phase == MatchPhase::kBuilding) {
        if (w->build.storeFull()) {
            w->phase = MatchPhase::kFailed;
            w->outOfMemory = true;
        } else if (r.stopped) {
            w->phase = MatchPhase::kStopped;
            w->build.Progress(&w->stopDone, &w->stopTotal);
        } else if (r.status == SR_REGEX_LIMIT || r.status == SR_REGEX_ERROR) {
            w->phase = MatchPhase::kLimit;
            w->failure = r.failure;
        } else if (r.status < 0) {
            w->phase = MatchPhase::kFailed;
            w->outOfMemory = r.status == SR_NO_MEMORY;
        } else {
            w->phase = g_displayOptions.follow ? MatchPhase::kFollowing : MatchPhase::kDone;
            w->walkedTo = r.walkedTo;
            w->anchor = r.anchor;
            if (w->growthWaiting && FollowFile(w)) return 0;
        }
    }
    ShowState(w);
    return 0;
}

// WM_NOTIFY (control id, NMHDR): the list's item texts, Enter and the
// double click (the viewer shows the line), Esc (the build stops, keeping
// the lines found).
LRESULT OnNotify(MatchWindow* w, LPARAM lParam) {
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h->hwndFrom != w->list) return 0;
    switch (h->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        LVITEMW& item = info->item;
        if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0) return 0;
        item.pszText[0] = L'\0';
        if (item.iItem < 0 || item.iItem >= w->hits.size()) return 0;
        const wchar_t* text = w->items.Text(item.iItem, w->hits.At(item.iItem), &g_viewer.file);
        lstrcpynW(item.pszText, text, item.cchTextMax);
        return 0;
    }
    case NM_DBLCLK: Jump(w, reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem); return 0;
    case NM_RETURN: Jump(w, ListView_GetNextItem(w->list, -1, LVNI_FOCUSED)); return 0;
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey == VK_ESCAPE) w->build.RequestStop();
        return 0;
    default: return 0;
    }
}

LRESULT CALLBACK MatchWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MatchWindow* w = g_list.get();
    if (w == nullptr || (w->window != window && message != WM_CREATE))
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: return OnCreate(w, window);
    case WM_SIZE: return OnSize(w, lParam);
    case WM_SETFOCUS: SetFocus(w->list); return 0;
    case WM_NOTIFY: return OnNotify(w, lParam);
    case WMU_HITS: return OnHits(w);
    case WM_DESTROY: w->build.Stop(); return 0;  // the thread ends first
    case WM_NCDESTROY:
        g_list.reset();
        return DefWindowProcW(window, message, wParam, lParam);
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool RegisterOnce(HINSTANCE instance) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, kClass, &existing)) return true;
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = MatchWndProc;
    c.hInstance = instance;
    c.hIcon = LoadIconA(instance, "KALDO");
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = kClass;
    return RegisterClassExW(&c) != 0;
}

// The window below the viewer's middle, as wide as the viewer.
HWND Create(HWND main) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterOnce(instance)) return nullptr;
    RECT r;
    GetWindowRect(main, &r);
    const int width = r.right - r.left > 400 ? r.right - r.left : 400;
    const int height = (r.bottom - r.top) / 2 > 200 ? (r.bottom - r.top) / 2 : 200;
    g_list.reset(new (std::nothrow) MatchWindow);
    if (!g_list) return nullptr;
    HWND window = CreateWindowExW(0, kClass, L"Matching Lines", WS_OVERLAPPEDWINDOW, r.left + 24,
                                  r.top + (r.bottom - r.top) / 2, width, height, main, nullptr,
                                  instance, nullptr);
    if (window == nullptr) g_list.reset();
    return window;
}

}  // namespace

void OpenMatchingLines(HWND mainWindow) {
    if (!QueryDefined(&g_searchSpec)) {
        const INT_PTR chosen = DialogBoxParamA(g_program.instance, "FindTextOptions", mainWindow,
                                               FindTextDlgProc, 0);
        if (chosen <= 0 || !QueryDefined(&g_searchSpec)) return;
    }
    if (!g_list && Create(mainWindow) == nullptr) {
        MessageBeep(MB_ICONHAND);
        return;
    }
    MatchWindow* w = g_list.get();
    ShowWindow(w->window, IsIconic(w->window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(w->window);
    SetFocus(w->list);
    Rebuild(w);
}

void MatchingLinesLayoutChanged() {
    MatchWindow* w = g_list.get();
    if (w == nullptr) return;
    if ((g_displayOptions.flags & kCodeBits) != w->code) {
        Rebuild(w);
        return;
    }
    const Layout layout = CurrentLayout();
    if (w->items.Follows(layout, g_viewer.file.length)) return;
    w->items.SetLayout(layout, g_viewer.file.length);
    InvalidateRect(w->list, nullptr, TRUE);
}

void MatchingLinesFileLoaded() {
    if (g_list) Rebuild(g_list.get());
}

void MatchingLinesFileChanged() {
    MatchWindow* w = g_list.get();
    if (w == nullptr || std::strcmp(w->path, g_viewer.file.path) != 0) return;
    if (w->build.running()) {
        w->growthWaiting = true;
        return;
    }
    // A list stopped short, or of a search that failed, stays as it is.
    if (w->phase == MatchPhase::kDone || w->phase == MatchPhase::kFollowing) FollowFile(w);
}

HWND MatchingLinesWindow() { return g_list ? g_list->window : nullptr; }
HWND MatchingLinesList() { return g_list ? g_list->list : nullptr; }

MatchingLinesState MatchingLinesNow() {
    MatchingLinesState s{};
    if (!g_list) return s;
    s.count = g_list->hits.size();
    s.building = g_list->build.running();
    g_list->build.Progress(&s.done, &s.total);
    s.storeBytes = g_list->hits.Bytes();
    return s;
}

int MatchingLinesWorkers() { return MatchBuild::Alive(); }
