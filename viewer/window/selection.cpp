// Mouse selection of whole lines: click, drag, Shift+click, right button,
// double click. The selection is held in file offsets [selStart, selEnd);
// the rows whose state changes are inverted at once, not repainted.
#include "common/win/owners.h"
#include "viewer/window/beep.h"
#include "viewer/window/handlers.h"
#include "viewer/window/invert_selection.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

namespace {

// Where a mouse position lies: in the title band, or in row k of the page
// (rows counted from the top line; k is 0 above the first row).
struct PagePoint {
    bool inTitle;
    int row;
};

PagePoint PointAt(LPARAM lParam) {
    const ViewerState& s = g_viewer;
    const int y = static_cast<short>(HIWORD(lParam));
    const int titleRows = s.titleLines.last;
    PagePoint p{y < titleRows * s.lineHeight, 0};
    if (s.lineHeight > 0) p.row = y / s.lineHeight - titleRows;
    if (p.row < 0) p.row = 0;
    return p;
}

// A line of the diagnostic report stands for no bytes: it cannot be selected.
bool Selectable(const LineTable& t, long long i) {
    return !(t.entries[i].flags & LF_REPORT);
}

// The line under a page row, or -1 when the row lies below the table or
// holds a report line.
int LineAtRow(int row) {
    const LineTable& t = g_viewer.lines;
    if (t.entries == nullptr) return -1;
    const long long i = static_cast<long long>(t.current) + row;
    return i < t.last && Selectable(t, i) ? static_cast<int>(i) : -1;
}

// The line a selection extends to from a page row: rows below the table
// reach its last line. -1 when there is none or it is a report line.
int ExtendLineAtRow(int row) {
    const LineTable& t = g_viewer.lines;
    if (t.entries == nullptr || t.current >= t.last) return -1;
    long long i = static_cast<long long>(t.current) + row;
    if (i > t.last - 1) i = t.last - 1;
    return Selectable(t, i) ? static_cast<int>(i) : -1;
}

// Sets the selection and inverts the rows that changed. A selection made
// with the mouse is no longer a hit: the match goes, and with it the rows
// that show it are drawn anew, which inverting them cannot do.
void ShowSelection(HWND window, FileOffset start, FileOffset end) {
    ViewerState& s = g_viewer;
    const FileOffset oldStart = s.selStart, oldEnd = s.selEnd;
    s.selStart = start;
    s.selEnd = end;
    if (ClearMatch(&s)) {
        Repaint(window);
        return;
    }
    const WindowDC dc(window);
    const bool drawn = InvertSelectionChange(dc.get(), &s.lines, oldStart, oldEnd, start, end);
    if (!drawn) Repaint(window);
}

// A selection that Find Next made has no anchor of its own: the anchor
// fields are -1, or still name the line of an earlier mouse selection that
// the hit does not hold. Such a selection is anchored at the line holding
// its start, so that Shift+click extends from the hit the user sees.
void AnchorAtSelection() {
    ViewerState& s = g_viewer;
    if (s.anchorStart >= 0 && s.anchorStart >= s.selStart && s.anchorEnd <= s.selEnd) return;
    const LineTable& t = s.lines;
    for (int i = t.first; i < t.last; ++i) {
        if (t.entries[i].offset <= s.selStart && t.entries[i + 1].offset > s.selStart) {
            s.anchorStart = t.entries[i].offset;
            s.anchorEnd = t.entries[i + 1].offset;
            return;
        }
    }
    // The hit's line has left the table: the hit itself is the anchor.
    s.anchorStart = s.selStart;
    s.anchorEnd = s.selEnd;
}

void Capture(HWND window) {
    SetCapture(window);
    g_viewer.capturing = 1;
}

LRESULT OnLeftDown(HWND window, WPARAM wParam, LPARAM lParam) {
    ViewerState& s = g_viewer;
    if (s.capturing || PointAt(lParam).inTitle)
        return DefWindowProcW(window, WM_LBUTTONDOWN, wParam, lParam);
    const int row = PointAt(lParam).row;
    if ((wParam & MK_SHIFT) && s.selStart >= 0 && ExtendLineAtRow(row) >= 0) {
        SendMessageA(window, WMU_SELEXTEND, wParam, lParam);
        Capture(window);
    } else if (LineAtRow(row) >= 0) {
        SendMessageA(window, WMU_SELSTART, wParam, lParam);
        Capture(window);
    } else {
        ViewerBeep(MB_ICONEXCLAMATION);
    }
    return 0;
}

LRESULT OnDoubleClick(HWND window, WPARAM wParam, LPARAM lParam) {
    const PagePoint p = PointAt(lParam);
    if (p.inTitle) return DefWindowProcW(window, WM_LBUTTONDBLCLK, wParam, lParam);
    if (LineAtRow(p.row) >= 0) {
        SendMessageA(window, WM_COMMAND, IDM_MARKTOGGLE, 0);
        return 0;
    }
    ViewerBeep(MB_ICONEXCLAMATION);
    DefWindowProcW(window, WM_LBUTTONDBLCLK, wParam, lParam);
    return 0;
}

// WMU_SELSTART: a one-line selection at the point's line, which becomes
// the anchor.
LRESULT SelectionStart(HWND window, WPARAM wParam, LPARAM lParam) {
    ViewerState& s = g_viewer;
    const PagePoint p = PointAt(lParam);
    if (p.inTitle) return DefWindowProcW(window, WMU_SELSTART, wParam, lParam);
    const int i = LineAtRow(p.row);
    if (i < 0) {
        ViewerBeep(MB_ICONEXCLAMATION);
        return DefWindowProcW(window, WMU_SELSTART, wParam, lParam);
    }
    s.anchorStart = s.lines.entries[i].offset;
    s.anchorEnd = s.lines.entries[i + 1].offset;
    ShowSelection(window, s.anchorStart, s.anchorEnd);
    return 0;
}

// WMU_SELEXTEND: from the anchor line to the point's line. A point below
// the window reaches lines of the table below the page; nothing scrolls.
LRESULT SelectionExtend(HWND window, LPARAM lParam) {
    ViewerState& s = g_viewer;
    const LineTable& t = s.lines;
    const int i = ExtendLineAtRow(PointAt(lParam).row);
    if (i < 0) return 0;
    const LineEntry& line = t.entries[i];
    if (s.selStart < 0) {
        s.anchorStart = line.offset;
        s.anchorEnd = t.entries[i + 1].offset;
    } else {
        AnchorAtSelection();
    }
    if (s.anchorStart >= line.offset)
        ShowSelection(window, line.offset, s.anchorEnd);
    else
        ShowSelection(window, s.anchorStart, t.entries[i + 1].offset);
    return 0;
}

}  // namespace

// WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
// WM_RBUTTONDOWN (key state MK_*, position: x low word, y signed high word);
// WM_CAPTURECHANGED (0, the window gaining the capture).
LRESULT OnMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewerState& s = g_viewer;
    switch (message) {
    case WM_LBUTTONDOWN: return OnLeftDown(window, wParam, lParam);
    case WM_MOUSEMOVE:
        if (!s.capturing) break;
        SendMessageA(window, WMU_SELEXTEND, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        if (!s.capturing) break;
        s.capturing = 0;
        ReleaseCapture();
        return 0;
    case WM_LBUTTONDBLCLK: return OnDoubleClick(window, wParam, lParam);
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a dialog, Alt+Tab): the drag is over,
        // or the next click would be swallowed as its end.
        if (reinterpret_cast<HWND>(lParam) != window) s.capturing = 0;
        break;
    case WM_RBUTTONDOWN:
        if (s.selStart >= 0) {
            SendMessageA(window, WMU_SELCLEAR, 0, 0);
            Repaint(window);
        }
        return 0;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// WMU_SELSTART, WMU_SELEXTEND (key state, position as of the mouse message);
// WMU_SELCLEAR (any): no selection, no anchor, no match; nothing is
// repainted, the sender invalidates where the screen shows a selection.
LRESULT OnSelection(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewerState& s = g_viewer;
    switch (message) {
    case WMU_SELSTART: return SelectionStart(window, wParam, lParam);
    case WMU_SELEXTEND: return SelectionExtend(window, lParam);
    case WMU_SELCLEAR:
        s.selStart = s.selEnd = -1;
        s.anchorStart = s.anchorEnd = -1;
        ClearMatch(&s);
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}
