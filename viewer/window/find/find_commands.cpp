// The window's Find commands: the dialogs, Find Next and Mark All. The scan
// itself is the portable SearchFile / MarkAllHits; here only what the window
// does with their results.
#include "viewer/window/find/find_dialogs.h"
#include "viewer/search/find_next_rules.h"
#include "viewer/search/search.h"
#include "viewer/search/watched.h"
#include "viewer/window/beep.h"
#include "viewer/window/find/find_results.h"
#include "viewer/window/progress/long_task.h"
#include "viewer/window/rules/limit_notices.h"
#include "viewer/window/status/status_line.h"
#include "viewer/window/step_target.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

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
    const FileOffset dialogStart = query.start;
    FileOffset hit;
    bool wrapped = false;
    {
        BusyCursor busy(window);
        LongTask task(window, "Searching");
        const FileOffset from = FindNextStart(query.start, s.selEnd, s.paintedTop);
        s.file.offset = from;
        ViewedFile file = s.file;
        hit = SearchFileWatched(&file, query.length, query.pattern, query.flags,
                                LongTask::Progress, &task);
        if (hit == SR_NOT_FOUND && (query.flags & SF_WRAP) && from > 0) {
            file.offset = 0;
            hit = SearchFileWatched(&file, query.length, query.pattern, query.flags,
                                    LongTask::Progress, &task);
            wrapped = hit >= 0;
        }
    }
    if (hit == SR_CANCELLED) {
        query.start = dialogStart;  // a stopped search changes nothing
        ShowCancelled("Search");
        return;
    }
    query.start = -1;
    if (hit < 0) {
        // Without "Wrap around" the next Find Next starts from the page's top line.
        ShowNotFound(window, hit);
        return;
    }
    ShowHit(window, hit, query.length);
    if (wrapped) ShowStatusNotice("Search went on from the top of the file");
}

// The selection stays as it is.
void MarkAll(HWND window) {
    SearchSpec& query = g_searchSpec;
    ViewerState& s = g_viewer;
    if (!SearchDefined(&query)) {
        ViewerBeep(MB_ICONEXCLAMATION);
        return;
    }
    FileOffset first, dropped = -1;
    {
        BusyCursor busy(window);
        LongTask task(window, "Marking");
        s.file.offset = 0;  // from the top, whatever Start from Top says
        ViewedFile file = s.file;
        first = MarkAllHitsWatched(&file, query.length, query.pattern, query.flags, &s.marks,
                                   LongTask::Progress, &task, &dropped);
    }
    if (first == SR_CANCELLED) {
        ShowCancelled("Mark All");  // marks, page and start as they were
        return;
    }
    if (first < 0) {
        ReportSearchError(first);
        PostMessageA(window, WM_VSCROLL, SB_BOTTOM, 0);
        ViewerBeep(MB_ICONEXCLAMATION);
    } else {
        if (s.lines.entries != nullptr) ApplyMarks(&s.lines, &s.marks);
        StepTo(window, first);
    }
    query.start = -1;
    if (dropped >= 0) {
        // The table is full: say where the marks end.
        char text[kLimitNoticeSize];
        MarkTableFullText(text, sizeof text, s.marks.capacity, dropped);
        ViewerBeep(MB_ICONEXCLAMATION);
        MessageBoxUtf8(window, text, s.caption, MB_ICONEXCLAMATION);
    }
}
