// MovePage: moves the top of the page by lines or to a file offset over the
// line window. A jump rebuilds the window; a move by lines that leaves the
// table grows it at the edge it crossed, keeping the lines already laid out,
// as often as it takes, so that the top moves by exactly the lines asked
// for, or stops at the start or the end of the file, however long the lines
// are, and no byte is shown twice or skipped.
#include "engine.h"
#include "line_edges.h"
#include "line_passes.h"

namespace {

// The index of the line that holds `offset`: the last one starting at or
// before it.
std::int32_t LineHolding(const LineTable* t, FileOffset offset) {
    std::int32_t i = t->last;
    while (i > t->first && t->entries[i].offset > offset) --i;
    return i;
}

// Rebuilds the window at `target`. A target past the end of a file that has
// shrunk since its length was measured gives no line: the end as it is now
// is shown instead.
StatusWord Jump(FileOffset target, std::int32_t pageLines, const Layout* layout, ViewedFile* file,
                LineTable* t, TextBuffer* text, MarkTable* marks) {
    StatusWord status = FillLineWindow(target, 0, pageLines, layout, file, t, text, marks);
    if (!(status & ST_ERROR) && t->first == t->last && target > file->length && file->length > 0)
        status = FillLineWindow(file->length, 0, pageLines, layout, file, t, text, marks);
    return status;
}

// The characters of lines [from, to).
std::int64_t KeptText(const LineTable* t, std::int32_t from, std::int32_t to) {
    std::int64_t n = 0;
    for (std::int32_t k = from; k < to; ++k) n += t->entries[k].length;
    return n;
}

// What the rounds of a move by lines share.
struct Growth {
    std::int32_t pageLines;
    const Layout* layout;
    ViewedFile* file;
    LineTable* t;
    TextBuffer* text;
    std::int32_t margin;    // lines kept beyond the page for the way back
    std::int32_t pageText;  // the room the page is given before the lines kept around it
    std::int64_t lineText;  // the most text one line takes
};

// The page runs past the table's end: lay out more lines after it, keeping
// the lines from a little above the page on. *want follows the kept lines.
StatusWord GrowBelowTable(const Growth& g, std::int64_t* want) {
    LineTable* t = g.t;
    const std::int32_t limit = *want < t->last ? static_cast<std::int32_t>(*want) : t->last;
    std::int32_t keep = limit - g.margin > t->first ? limit - g.margin : t->first;
    while (keep < limit && (KeptText(t, keep, t->last) > g.text->capacity / 2 ||
                            KeptText(t, keep, limit) + g.pageText > g.text->capacity))
        ++keep;
    std::int32_t shift = 0;
    const StatusWord status = GrowDown(keep, static_cast<std::int32_t>(*want), g.pageLines,
                                       g.layout, g.file, t, g.text, &shift);
    if (status & ST_ERROR) return status;
    *want -= shift;
    return 0;
}

// Above the table: lay out lines before it, keeping its lines down to a
// little below the page. The lines above the top are kept (they are on the
// new page), the top and those below it only while the lines still to be
// laid out have room: the new page then ends where the old one began.
StatusWord GrowAboveTable(const Growth& g, std::int64_t* want) {
    LineTable* t = g.t;
    const std::int64_t onPage = t->current < *want + g.pageLines ? t->current : *want + g.pageLines;
    const std::int64_t lowest = onPage > t->first ? onPage : t->first;
    const std::int64_t need = (t->first - *want) * g.lineText;
    std::int64_t keep = *want + g.pageLines + g.margin;
    if (keep > t->first + t->capacity / 2) keep = t->first + t->capacity / 2;
    if (keep < lowest) keep = lowest;
    if (keep > t->last) keep = t->last;
    while (keep > lowest &&
           (KeptText(t, t->first, static_cast<std::int32_t>(keep)) > g.text->capacity / 2 ||
            KeptText(t, t->first, static_cast<std::int32_t>(keep)) + need > g.text->capacity))
        --keep;
    std::int32_t shift = 0;
    const StatusWord status = GrowUp(static_cast<std::int32_t>(keep), static_cast<std::int32_t>(*want),
                                     g.layout, g.file, t, g.text, &shift);
    if (status & ST_ERROR) return status;
    *want += shift;
    return 0;
}

// A page the table ends short of while the file goes on is filled: with the
// room left, then with the room the lines above it give up.
StatusWord FillShortPage(const Growth& g, std::int64_t* want) {
    LineTable* t = g.t;
    for (int pass = 0; pass < 2 && *want + g.pageLines > t->last &&
                       t->entries[t->last].offset < g.file->length;
         ++pass) {
        const std::int32_t keep = pass == 0 ? t->first : static_cast<std::int32_t>(*want);
        if (pass == 1 && keep == t->first) break;
        const FileOffset endOffset = t->entries[t->last].offset;
        std::int32_t shift = 0;
        const StatusWord status = GrowDown(keep, static_cast<std::int32_t>(*want), g.pageLines,
                                           g.layout, g.file, t, g.text, &shift);
        if (status & ST_ERROR) return status;
        *want -= shift;
        if (pass == 0 && t->entries[t->last].offset > endOffset && *want + g.pageLines <= t->last)
            break;
    }
    return 0;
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

    if (t->entries[t->last].offset > file->length && t->first < t->last) {
        // The file has shrunk below the lines held: they stand for bytes
        // that are gone, so the page is laid out afresh, at the end at most.
        if (target < 0) {
            if (want < t->first) want = t->first;
            if (want > t->last) want = t->last;
            target = t->entries[want].offset;
        }
        if (target > file->length) target = file->length;
        *rebuilt = true;
        return Jump(target, pageLines, layout, file, t, text, marks);
    }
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
        return Jump(target, pageLines, layout, file, t, text, marks);
    }

    // A move down never passes a line the page did not show: a page that the
    // text room cut short moves by the lines it showed.
    if (move->delta > 0 && t->last - t->current < pageLines && want > t->last &&
        t->entries[t->last].offset < file->length)
        want = t->last;

    // Each round either ends the move or moves the table's edge on by at
    // least one line, so a move of n lines takes at most n + 1 rounds.
    std::int64_t rounds = (move->delta < 0 ? -static_cast<std::int64_t>(move->delta) : move->delta) + 2;
    const Growth g{pageLines, layout, file, t, text, t->capacity / 4,
                   PageText(layout, pageLines, text->capacity), LineTextMost(layout)};
    for (; rounds > 0; --rounds) {
        const FileOffset firstOffset = t->entries[t->first].offset;
        const FileOffset endOffset = t->entries[t->last].offset;
        const bool atStart = firstOffset == 0;
        const bool atEnd = endOffset >= file->length;
        if (want < t->first && atStart) want = t->first;
        if (want >= t->last && atEnd) want = t->last - 1 > t->first ? t->last - 1 : t->first;
        if (want >= t->first && (want + pageLines < t->last || atEnd)) break;

        *rebuilt = true;
        if (t->entries[t->first].flags & LF_REPORT) {
            // The diagnostic report stands for no bytes: nothing of it is
            // kept; the file is laid out from the report's offset.
            return FillLineWindow(-1, t->first - pageLines, pageLines, layout, file, t, text,
                                  marks);
        }
        if (want >= t->first) {
            const StatusWord status = GrowBelowTable(g, &want);
            if (status & ST_ERROR) return status;
            if (t->entries[t->last].offset <= endOffset) break;  // no room for more
        } else {
            const StatusWord status = GrowAboveTable(g, &want);
            if (status & ST_ERROR) return status;
            if (t->entries[t->first].offset >= firstOffset) break;  // nothing more before it
        }
    }
    if (want < t->first) want = t->first;
    if (want > t->last) want = t->last;
    if (*rebuilt) {
        const StatusWord status = FillShortPage(g, &want);
        if (status & ST_ERROR) return status;
    }
    if (marks != nullptr && marks->count > 0) ApplyMarks(t, marks);
    t->current = static_cast<std::int16_t>(want);
    return 0;
}
