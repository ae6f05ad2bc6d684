/*
 * Drives the Find dialogs and the global search record for the tests, and checks a captured window
 * for the match colour. The dialog helpers work through window messages and control calls, so the
 * viewer's own dialog procedures react as they do in use. The search helpers write g_searchSpec
 * directly; it is shared by the whole process, so a test that sets it has to reset it afterwards.
 * The pixel check depends on the viewer state and the capture describing the same moment, so the
 * window must have finished painting first.
 */
#include "search_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "viewer/resources/find_ids.h"
#include "viewer/search/watched.h"
#include "viewer/window/find/find_dialogs.h"

namespace findtest {

namespace {

// Both controls are required: a message box has an OK button too, but not the mark-all one.
bool IsFindDialog(HWND window) {
    return GetDlgItem(window, IDC_FIND_MARKALL) != nullptr && GetDlgItem(window, IDOK) != nullptr;
}

}  // namespace

// The default action posts its cancel instead of sending it, so the dialog's message loop handles
// it after the action has returned.
DialogWatch::DialogWatch(Action act)
    : wintest::DialogWatch(IDOK, IsFindDialog,
                           act ? std::move(act)
                               : [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }) {}

ModelessFind::ModelessFind(bool hex)
    : dialog_(CreateDialogParamA(GetModuleHandleA(nullptr),
                                 hex ? "FindHexOptions" : "FindTextOptions", nullptr,
                                 hex ? FindHexDlgProc : FindTextDlgProc, 0)) {}

ModelessFind::~ModelessFind() {
    if (dialog_ != nullptr) DestroyWindow(dialog_);
}

std::string ControlText(HWND dialog, int id) {
    // Text beyond 511 characters is cut to leave room for the terminating zero.
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

void SetControlText(HWND dialog, int id, const std::string& text) {
    SetDlgItemTextA(dialog, id, text.c_str());
}

void Type(HWND dialog, int id, const std::string& characters) {
    HWND field = GetDlgItem(dialog, id);
    // The cast to unsigned char keeps a byte such as 0xE9 from being sign-extended into a
    // different character code.
    for (char c : characters)
        SendMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void Paste(HWND dialog, int id, const std::string& text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    // The clipboard takes only movable memory, and CF_TEXT needs the terminating zero, hence the
    // extra byte.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (block != nullptr) {
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        // On success the system owns the block, so it is freed here only when the handover fails.
        if (SetClipboardData(CF_TEXT, block) == nullptr) GlobalFree(block);
    }
    // The edit control opens the clipboard itself on WM_PASTE, so it must be closed before the
    // message is sent.
    CloseClipboard();
    SendDlgItemMessageA(dialog, id, WM_PASTE, 0, 0);
}

void Press(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void SetCheck(HWND dialog, int id, bool on) {
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

std::pair<int, int> Selection(HWND dialog, int id) {
    DWORD start = 0, end = 0;
    // The positions come back through the pointers in full; the message's return value would hold
    // only 16 bits of each.
    SendDlgItemMessageA(dialog, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void SetSearch(const std::string& pattern, std::uint16_t flags) {
    SearchSpec& query = g_searchSpec;
    std::memset(query.pattern, 0, sizeof query.pattern);
    std::memcpy(query.pattern, pattern.data(), pattern.size());
    query.length = static_cast<std::int32_t>(pattern.size());
    query.flags = flags;
    query.start = -1;
}

void SetRegex(const std::string& expression, std::uint16_t flags) {
    SearchSpec& query = g_searchSpec;
    std::memset(query.expression, 0, sizeof query.expression);
    // An expression longer than kExpressionMax is cut, and the stored length is that of the cut
    // text.
    const size_t n = expression.size() < static_cast<size_t>(kExpressionMax) ? expression.size()
                                                                             : kExpressionMax;
    std::memcpy(query.expression, expression.data(), n);
    query.expressionLength = static_cast<std::int32_t>(n);
    query.flags = static_cast<std::uint16_t>(flags | SF_REGEX);
    query.start = -1;
}

void ResetSearch() {
    std::memset(g_searchSpec.pattern, 0, sizeof g_searchSpec.pattern);
    g_searchSpec.length = -1;
    g_searchSpec.flags = 0;
    g_searchSpec.start = -1;
    std::memset(g_searchSpec.expression, 0, sizeof g_searchSpec.expression);
    g_searchSpec.expressionLength = 0;
}

std::string PatternBytes() {
    // The reset length of -1 counts as empty. The string is built by count, so zero bytes inside a
    // pattern are kept.
    int n = g_searchSpec.length < 1 ? 0 : g_searchSpec.length;
    if (n > kPatternBytes) n = kPatternBytes;
    return std::string(reinterpret_cast<const char*>(g_searchSpec.pattern), n);
}

bool ZeroAfter(int from) {
    for (int i = from; i < kPatternBytes; ++i)
        if (g_searchSpec.pattern[i] != 0) return false;
    return true;
}

int TakePostedCommand(HWND window) {
    MSG msg;
    // Does not wait, and takes one command per call; further ones stay queued.
    if (!PeekMessageA(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE)) return 0;
    return LOWORD(msg.wParam);
}

void ExpectMatchCells(const wintest::Capture& shot, const ViewerState& s, const std::vector<Cells>& want,
                      int scroll) {
    const int h = s.lineHeight, cw = s.charWidth;
    std::vector<RECT> cells;
    for (const Cells& c : want)
        for (int column = c.begin; column < c.end; ++column) {
            // With scroll 95, column 100 starts five character widths from the left edge.
            const int x = (column - scroll) * cw;
            // Only whole cells are kept. One cut by the window's right edge is dropped, so match
            // colour in it counts as stray below.
            if (x < 0 || x + cw > s.clientWidth) continue;
            cells.push_back(RECT{x, c.row * h, x + cw, (c.row + 1) * h});
        }
    // Without this, a range scrolled wholly out of view would pass the cell loop unchecked.
    ASSERT_FALSE(cells.empty()) << "no wanted cell lies on the screen";
    for (const RECT& r : cells) {
        int yellow = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) yellow += shot.At(x, y) == kYellow;
        // A third is enough because the glyph covers part of the cell: at 8 by 16 pixels, 42 of
        // 128 must be yellow.
        EXPECT_GE(yellow, cw * h / 3) << "the cell at column " << r.left / cw + scroll << ", row "
                                      << r.top / h << " is not in the match colour";
    }
    int stray = 0;
    POINT first{-1, -1};
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.At(x, y) != kYellow) continue;
            bool inside = false;
            for (const RECT& r : cells)
                inside = inside || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            // Counts every stray pixel but remembers only the first, so a misplaced match gives
            // one failure instead of thousands.
            if (!inside && stray++ == 0) first = POINT{x, y};
        }
    EXPECT_EQ(stray, 0) << "match colour outside the match, first at column "
                        << first.x / cw + scroll << " of row " << first.y / h;
}

int YellowPixels(HWND window) {
    const wintest::Capture shot(window);
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) n += shot.At(x, y) == kYellow;
    return n;
}

}  // namespace findtest
