// The window's Find commands: the dialogs, Find Next and Mark All. The scan
// itself is the portable search layer (QueryFindForward, QueryMarkAll) on
// the query of current_query.h; here only what the window does with their
// results.
#include "viewer/window/find/find_dialogs.h"
#include "viewer/search/find_next_rules.h"
#include "viewer/search/query/query.h"
#include "viewer/search/search.h"
#include "viewer/search/watched.h"
#include "viewer/window/beep.h"
#include "viewer/window/find/current_query.h"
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

namespace {

// A search the user stopped, or that PCRE2's limits stopped, changes
// nothing: the selection, the page and the next start stay.
bool Stopped(HWND window, FileOffset result, const QueryFailure* failure, const char* what) {
    if (ReportQueryStop(window, result, failure)) return true;
    if (result != SR_CANCELLED) return false;
    ShowCancelled(what);
    return true;
}

}  // namespace

void FindNext(HWND window) {
    SearchSpec& query = g_searchSpec;
    ViewerState& s = g_viewer;
    SearchQuery prepared;
    if (!PrepareCurrentQuery(window, &prepared)) return;
    const FileOffset dialogStart = query.start;
    FileOffset hit;
    QueryHit found{0, 0};
    QueryFailure failure{};
    bool wrapped = false;
    {
        BusyCursor busy(window);
        LongTask task(window, "Searching");
        const FileOffset from = FindNextStart(query.start, AfterShownHit(s), s.paintedTop);
        s.file.offset = from;
        hit = QueryFindForward(&prepared, &s.file, from, &found, LongTask::Progress, &task,
                               &failure);
        if (hit == SR_NOT_FOUND && (query.flags & SF_WRAP) && from > 0) {
            hit = QueryFindForward(&prepared, &s.file, 0, &found, LongTask::Progress, &task,
                                   &failure);
            wrapped = hit >= 0;
        }
    }
    if (Stopped(window, hit, &failure, "Search")) {
        query.start = dialogStart;
        return;
    }
    query.start = -1;
    if (hit < 0) {
        // Without "Wrap around" the next Find Next starts from the page's top line.
        ShowNotFound(window, hit);
        return;
    }
    ShowHit(window, found.offset, found.length);
    if (wrapped) ShowStatusNotice("Search went on from the top of the file");
}

// The selection stays as it is.
void MarkAll(HWND window) {
    SearchSpec& query = g_searchSpec;
    ViewerState& s = g_viewer;
    SearchQuery prepared;
    if (!PrepareCurrentQuery(window, &prepared)) return;
    FileOffset first, dropped = -1;
    QueryFailure failure{};
    {
        BusyCursor busy(window);
        LongTask task(window, "Marking");
        s.file.offset = 0;  // from the top, whatever Start from Top says
        first = QueryMarkAll(&prepared, &s.file, &s.marks, LongTask::Progress, &task, &dropped,
                             &failure);
    }
    if (Stopped(window, first, &failure, "Mark All")) return;  // marks, page and start as they were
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
