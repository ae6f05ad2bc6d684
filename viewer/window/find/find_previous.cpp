// Find Previous: the backward scan, shown as Find Next shows its hits.
#include "viewer/search/query/query.h"
#include "viewer/search/search.h"
#include "viewer/search/watched.h"
#include "viewer/window/find/current_query.h"
#include "viewer/window/find/find_dialogs.h"
#include "viewer/window/find/find_results.h"
#include "viewer/window/progress/long_task.h"
#include "viewer/window/status/status_line.h"
#include "viewer/window/viewer_state.h"

namespace {

// Without a selection the search goes up from the end of the page, as Find
// Next goes down from its top. A page that ends with the file takes a
// regular expression's empty hit at its very end too.
FileOffset PreviousBefore(const ViewerState& s, bool regex) {
    if (s.selStart >= 0) return BeforeShownHit(s);
    const LineTable& t = s.lines;
    FileOffset before = s.file.length;
    if (t.entries != nullptr) {
        const int pageLines = ComputePageLines(s);
        const int end = t.current + pageLines < t.last ? t.current + pageLines : t.last;
        before = t.entries[end].offset;
    }
    return regex && before >= s.file.length ? kOffsetSentinel : before;
}

}  // namespace

void FindPrevious(HWND window) {
    const SearchSpec& query = g_searchSpec;
    ViewerState& s = g_viewer;
    SearchQuery prepared;
    if (!PrepareCurrentQuery(window, &prepared)) return;
    FileOffset hit;
    QueryHit found{0, 0};
    QueryFailure failure{};
    bool wrapped = false;
    {
        BusyCursor busy(window);
        LongTask task(window, "Searching back");
        const FileOffset before = PreviousBefore(s, prepared.regex);
        hit = QueryFindBackward(&prepared, &s.file, before, &found, LongTask::Progress, &task,
                                &failure);
        if (hit == SR_NOT_FOUND && (query.flags & SF_WRAP) && before < s.file.length) {
            const FileOffset end = prepared.regex ? kOffsetSentinel : s.file.length;
            hit = QueryFindBackward(&prepared, &s.file, end, &found, LongTask::Progress, &task,
                                    &failure);
            wrapped = hit >= 0;
        }
    }
    if (ReportQueryStop(window, hit, &failure)) return;
    if (hit == SR_CANCELLED) {
        ShowCancelled("Search");
        return;
    }
    if (hit < 0) {
        ShowNotFound(window, hit);
        return;
    }
    ShowHit(window, found.offset, found.length);
    if (wrapped) ShowStatusNotice("Search went on from the end of the file");
}
