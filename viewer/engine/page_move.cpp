// MovePage: moves the top of the page by lines or to a file offset over the
// line window, rebuilding it only when the page leaves the lines it holds.
// A move that leaves the table goes on from the table's edge, as often as
// it takes, so that the top moves by exactly the lines asked for, or stops at
// the start or the end of the file, however long the lines are.
#include "engine.h"

namespace {

// The index of the line that holds `offset`: the last one starting at or
// before it.
std::int32_t LineHolding(const LineTable* t, FileOffset offset) {
    std::int32_t i = t->last;
    while (i > t->first && t->entries[i].offset > offset) --i;
    return i;
}

}  // namespace

StatusWord MovePage(const PageMove* move, std::int32_t pageLines, const Layout* layout,
                    ViewedFile* file, LineTable* lines, TextBuffer* text, MarkTable* marks,
                    bool* rebuilt) {
    LineTable* t = lines;
    *rebuilt = false;
    if (pageLines < 1) pageLines = 1;
    if (t->first < 0 || t->first > t->last || t->last >= t->capacity || t->current < 0 ||
        t->current > t->last)
        return ST_ERROR;
    FileOffset target = move->target;
    std::int64_t want = t->current + static_cast<std::int64_t>(move->delta);

    if (target >= t->entries[t->first].offset && target <= t->entries[t->last].offset) {
        // The line that holds the target becomes the top line.
        want = LineHolding(t, target);
        target = -1;
    }
    if (target >= 0 || move->rebuild) {
        // A jump, or a new layout: the top line is laid out afresh from its
        // offset.
        if (target < 0) {
            if (want < t->first) want = t->first;
            if (want > t->last) want = t->last;
            target = t->entries[want].offset;
        }
        *rebuilt = true;
        return FillLineWindow(target, 0, pageLines, layout, file, t, text, marks);
    }

    // Each round either ends the move or moves the table's edge on by at
    // least one line, so a move of n lines takes at most n + 1 rounds.
    std::int64_t rounds = (move->delta < 0 ? -static_cast<std::int64_t>(move->delta) : move->delta) + 2;
    for (; rounds > 0; --rounds) {
        const FileOffset firstOffset = t->entries[t->first].offset;
        const FileOffset endOffset = t->entries[t->last].offset;
        const bool atStart = firstOffset == 0;
        const bool atEnd = endOffset >= file->length;
        if (want < t->first && atStart) want = t->first;
        if (want >= t->last && atEnd) want = t->last - 1 > t->first ? t->last - 1 : t->first;
        if (want >= t->first && (want + pageLines < t->last || atEnd)) break;

        StatusWord status;
        *rebuilt = true;
        if (want > t->last) {
            // Below the table: go on from its end. A line cut by the end of
            // its block and not yet on show is laid out again whole.
            std::int32_t edge = t->last;
            if (edge - 1 > t->current && edge - 1 >= t->first &&
                (t->entries[edge - 1].flags & LF_INCOMPLETE))
                --edge;
            const std::int64_t beyond = want - edge;
            const FileOffset edgeOffset = t->entries[edge].offset;
            status = FillLineWindow(-1, edge, pageLines, layout, file, t, text, marks);
            if (status & ST_ERROR) return status;
            want = LineHolding(t, edgeOffset) + beyond;
        } else if (want >= t->first) {
            // In the table, but the page runs past its end.
            status = FillLineWindow(-1, static_cast<std::int32_t>(want), pageLines, layout, file,
                                    t, text, marks);
            return status;
        } else {
            // Above the table: go on from its first line.
            const std::int64_t above = t->first - want;
            status = FillLineWindow(-1, t->first - pageLines, pageLines, layout, file, t, text,
                                    marks);
            if (status & ST_ERROR) return status;
            want = LineHolding(t, firstOffset) - above;
        }
    }
    if (want < t->first) want = t->first;
    if (want > t->last) want = t->last;
    t->current = static_cast<std::int16_t>(want);
    return 0;
}
