// Find Previous: the backward scan, shown as Find Next shows its hits.
#include "viewer/search/search.h"
#include "viewer/search/watched.h"
#include "viewer/window/beep.h"
#include "viewer/window/find/find_dialogs.h"
#include "viewer/window/find/find_results.h"
#include "viewer/window/progress/long_task.h"
#include "viewer/window/status/status_line.h"
#include "viewer/window/viewer_state.h"

namespace {

// Without a selection the search goes up from the end of the page, as Find
// Next goes down from its top.
FileOffset PreviousBefore(const ViewerState& s) {
    if (s.selStart >= 0) return s.selStart;
    const LineTable& t = s.lines;
    if (t.entries == nullptr) return s.file.length;
    const int pageLines = ComputePageLines(s);
    const int end = t.current + pageLines < t.last ? t.current + pageLines : t.last;
    return t.entries[end].offset;
}

}  // namespace

void FindPrevious(HWND window) {
    const SearchSpec& query = g_searchSpec;
    ViewerState& s = g_viewer;
    if (!SearchDefined(&query)) {
        ViewerBeep(MB_ICONEXCLAMATION);
        return;
    }
    FileOffset hit;
    bool wrapped = false;
    {
        BusyCursor busy(window);
        LongTask task(window, "Searching back");
        const FileOffset before = PreviousBefore(s);
        hit = SearchFileBackward(&s.file, before, query.length, query.pattern, query.flags,
                                 LongTask::Progress, &task);
        if (hit == SR_NOT_FOUND && (query.flags & SF_WRAP) && before < s.file.length) {
            hit = SearchFileBackward(&s.file, s.file.length, query.length, query.pattern,
                                     query.flags, LongTask::Progress, &task);
            wrapped = hit >= 0;
        }
    }
    if (hit == SR_CANCELLED) {
        ShowCancelled("Search");
        return;
    }
    if (hit < 0) {
        ShowNotFound(window, hit);
        return;
    }
    ShowHit(window, hit, query.length);
    if (wrapped) ShowStatusNotice("Search went on from the end of the file");
}
