// The window's Find commands: the dialogs, Find Next and Mark All. The scan
// itself is the portable SearchFile / MarkAllHits; here only what the window
// does with their results.
#include "viewer/window/find/find_dialogs.h"
#include "viewer/search/find_next_rules.h"
#include "viewer/search/search.h"
#include "viewer/window/beep.h"
#include "viewer/window/step_target.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

namespace {

// Every failure looks like "no match"; only a memory failure also says so.
void ReportSearchError(FileOffset result) {
    const char* text = SearchErrorText(result);
    if (text == nullptr) return;
    ViewerBeep(MB_ICONHAND);
    MessageBoxA(nullptr, text, "Find Error", MB_ICONHAND);
}

// The page is invalidated first: a step of one line would only scroll the
// pixels and leave the old highlight or unlit marks on the rows it keeps.
void StepTo(HWND window, FileOffset hit) {
    Repaint(window);
    SendMessageA(window, WMU_STEP, 0, EncodeTarget(hit));
}

}  // namespace

LRESULT RunFindDialog(HWND window, int command) {
    const bool hex = command == IDM_FINDHEX;
    const INT_PTR result = DialogBoxParamA(g_program.instance,
                                           hex ? "FindHexOptions" : "FindTextOptions", window,
                                           hex ? FindHexDlgProc : FindTextDlgProc, 0);
    // -1: the dialog could not be shown, which is no confirmation either.
    if (result <= 0) return result;
    SearchSpec& query = g_searchSpec;
    if (query.flags & SF_FROM_TOP) query.start = 0;
    PostMessageA(window, WM_COMMAND, (query.flags & SF_MARK_ALL) ? IDM_MARKALL : IDM_FINDNEXT, 0);
    return result;
}

void FindNext(HWND window) {
    SearchSpec& query = g_searchSpec;
    ViewerState& s = g_viewer;
    if (!SearchDefined(&query)) {
        ViewerBeep(MB_ICONEXCLAMATION);
        return;
    }
    FileOffset hit;
    {
        BusyCursor busy(window);
        query.start = FindNextStart(query.start, s.selEnd, s.paintedTop);
        s.file.offset = query.start;
        hit = SearchFile(&s.file, query.length, query.pattern, query.flags);
    }
    query.start = -1;
    if (hit < 0) {
        ReportSearchError(hit);
        // No wrap-around: the next Find Next starts from the page's top line.
        s.selStart = hit;
        s.selEnd = -1;
        Repaint(window);
        ViewerBeep(MB_ICONEXCLAMATION);
        return;
    }
    s.selStart = hit;
    s.selEnd = hit + query.length;
    s.pageLines = ComputePageLines(s);
    if (HitOnPage(&s.lines, s.pageLines, hit))
        Repaint(window);
    else
        StepTo(window, hit);
}

// The selection stays as it is.
void MarkAll(HWND window) {
    SearchSpec& query = g_searchSpec;
    ViewerState& s = g_viewer;
    if (!SearchDefined(&query)) {
        ViewerBeep(MB_ICONEXCLAMATION);
        return;
    }
    {
        BusyCursor busy(window);
        s.file.offset = 0;  // from the top, whatever Start from Top says
        const FileOffset first =
            MarkAllHits(&s.file, query.length, query.pattern, query.flags, &s.marks);
        if (first < 0) {
            ReportSearchError(first);
            PostMessageA(window, WM_VSCROLL, SB_BOTTOM, 0);
            ViewerBeep(MB_ICONEXCLAMATION);
        } else {
            if (s.lines.entries != nullptr) ApplyMarks(&s.lines, &s.marks);
            StepTo(window, first);
        }
    }
    query.start = -1;
}
