// The user's line marks: Toggle, Set, Reset, Unmark All and Next. Marks are
// file offsets, so they outlive the page they were made on.
#include "viewer/window/beep.h"
#include "viewer/window/commands.h"
#include "viewer/window/rules/mark_rules.h"
#include "viewer/window/step_target.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

namespace {

// Sent, not posted, so the selection is gone before RunMarkCommand repaints. The commands call it
// last because they first read selStart or selEnd to find their lines.
void ClearSelection(HWND window) { SendMessageA(window, WMU_SELCLEAR, 0, 0); }

void MarkToggle(HWND window) {
    ViewerState& s = g_viewer;
    // Brought up to date first, as ToggleLineIndex takes the page's line count as its limit.
    s.pageLines = ComputePageLines(s);
    const int line = ToggleLineIndex(&s.lines, s.selStart, s.pageLines);
    if (line < 0) {
        ViewerBeep(MB_ICONEXCLAMATION);  // no line to toggle
        return;
    }
    ToggleLineMark(&s.lines, &s.marks, line);
    ClearSelection(window);
}

void MarkSet(HWND window) {
    ViewerState& s = g_viewer;
    // Marking works on the lines of the page, so without a top line nothing is marked, though the
    // selection is still cleared.
    if (HasTopLine(&s.lines)) {
        MarkPageLines(&s.lines, &s.marks, MarkCommandRange(&s.lines, s.selStart, s.selEnd),
                      PageRows(s));
        ApplyMarks(&s.lines, &s.marks);
    }
    ClearSelection(window);
}

void MarkReset(HWND window) {
    ViewerState& s = g_viewer;
    // Unlike MarkSet, a selection is enough here: marks are removed by file offset, even when the
    // page has no lines. The line table is then updated only if it exists.
    if (s.selStart >= 0 || HasTopLine(&s.lines)) {
        ResetMarks(&s.marks, MarkCommandRange(&s.lines, s.selStart, s.selEnd));
        if (s.lines.entries != nullptr) ApplyMarks(&s.lines, &s.marks);
    }
    ClearSelection(window);
}

void UnmarkAll(HWND window) {
    ViewerState& s = g_viewer;
    s.marks.count = 0;
    if (s.lines.entries != nullptr) ApplyMarks(&s.lines, &s.marks);
    ClearSelection(window);
}

// The selection stays: Mark Next only moves the page.
void MarkNext(HWND window) {
    ViewerState& s = g_viewer;
    if (s.lines.entries == nullptr) return;
    // A negative result means no further mark; the page then goes to the end of the file with a
    // beep.
    const FileOffset mark = NextMark(&s.marks, MarkNextAfter(&s.lines, s.selStart));
    if (mark < 0) {
        PostMessageA(window, WM_VSCROLL, SB_BOTTOM, 0);
        ViewerBeep(MB_ICONEXCLAMATION);
    } else {
        // A delta of 0 makes this a move to an absolute offset.
        PostStep(window, 0, mark);
    }
}

}  // namespace

void RunMarkCommand(HWND window, int command) {
    switch (command) {
    case IDM_MARKTOGGLE: MarkToggle(window); break;
    case IDM_MARKSET: MarkSet(window); break;
    case IDM_MARKRESET: MarkReset(window); break;
    case IDM_UNMARKALL: UnmarkAll(window); break;
    case IDM_MARKNEXT: MarkNext(window); break;
    // An unknown command returns without the repaint the others share.
    default: return;
    }
    Repaint(window);
}
