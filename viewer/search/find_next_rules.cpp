#include "find_next_rules.h"

FileOffset FindNextStart(FileOffset start, FileOffset selEnd, FileOffset paintedTop) {
    if (start >= 0) return start;
    return selEnd > paintedTop ? selEnd : paintedTop;
}

bool HitOnPage(const LineTable* lines, int pageLines, FileOffset hit) {
    if (lines->entries == nullptr || lines->current < lines->first ||
        lines->current >= lines->last)
        return false;
    int end = lines->current + (pageLines < 1 ? 1 : pageLines);
    if (end > lines->last) end = lines->last;
    // The line at `end` starts below the page: a hit there would stay
    // hidden, so it is not on the page.
    return hit >= lines->entries[lines->current].offset && hit < lines->entries[end].offset;
}
