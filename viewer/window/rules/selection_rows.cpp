/*
 * Compares each visible line's selected state under the old and the new range and merges
 * neighbouring rows that differ into spans. Rows selected in both ranges are left out, since
 * inverting them would deselect them on screen.
 */
#include "viewer/window/rules/selection_rows.h"

namespace {

// Report lines stand for no bytes; painting never shows them selected.
bool Selected(const LineEntry* e, FileOffset start, FileOffset end) {
    // Reads the entry after `e` for the line's end, so the caller must stop before `last`, whose
    // entry closes the table.
    return start >= 0 && !(e[0].flags & LF_REPORT) && e[1].offset > start && e[0].offset < end;
}

}  // namespace

int ChangedSelectionRows(const LineTable* lines, int titleRows, int pageRows, FileOffset oldStart,
                         FileOffset oldEnd, FileOffset newStart, FileOffset newEnd,
                         RowSpan spans[kMaxRowSpans]) {
    if (lines->entries == nullptr || lines->current < lines->first) return 0;
    if (pageRows < 0) pageRows = 0;
    long long stop = static_cast<long long>(lines->current) + pageRows + 2;
    if (stop > lines->last) stop = lines->last;
    int count = 0;
    bool open = false;
    for (int i = lines->current; i < stop; ++i) {
        const LineEntry* e = &lines->entries[i];
        const bool differs = Selected(e, oldStart, oldEnd) != Selected(e, newStart, newEnd);
        const int row = titleRows + i - lines->current;
        if (differs && !open) {
            // A fifth separate span gives up at once; the spans already written are then only part
            // of the change.
            if (count == kMaxRowSpans) return -1;
            spans[count++] = RowSpan{row, row + 1};
            open = true;
        } else if (differs) {
            spans[count - 1].bottom = row + 1;
        } else {
            open = false;
        }
    }
    return count;
}
