/*
 * Redraws a selection change by inverting whole rows, so the page need not be repainted. Inverting
 * a row twice would restore it, so the spans must cover a changed row exactly once.
 */
#include "viewer/window/invert_selection.h"

#include "viewer/window/rules/selection_rows.h"
#include "viewer/window/viewer_state.h"

bool InvertSelectionChange(HDC dc, const LineTable* lines, FileOffset oldStart, FileOffset oldEnd,
                           FileOffset newStart, FileOffset newEnd) {
    const ViewerState& s = g_viewer;
    RowSpan spans[kMaxRowSpans];
    const int count = ChangedSelectionRows(lines, s.titleLines.last, PageRows(s), oldStart, oldEnd,
                                           newStart, newEnd, spans);
    if (count < 0) return false;
    for (int k = 0; k < count; ++k) {
        // The bottom row is exclusive: a span from 2 to 5 with 16-pixel lines covers pixels 32 to
        // 79.
        RECT r = {0, spans[k].top * s.lineHeight, s.clientWidth + 1, spans[k].bottom * s.lineHeight};
        InvertRect(dc, &r);
    }
    return true;
}
