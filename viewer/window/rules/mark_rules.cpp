/*
 * Works out which offsets and lines the mark commands act on, then sets or clears them in the mark
 * table. An OffsetRange excludes its end, while RemoveMarks is given the last offset to remove, so
 * its callers convert. MarkCommandRange and MarkNextAfter read the top line unchecked and need
 * HasTopLine to hold.
 */
#include "viewer/window/rules/mark_rules.h"

FileOffset LineEnd(const LineTable* lines, int index) {
    if (index < lines->last) return lines->entries[index + 1].offset;
    // The last entry has no successor, so its line counts as empty.
    return lines->entries[index].offset;
}

// last < capacity also keeps the entry after the top line readable for LineEnd.
bool HasTopLine(const LineTable* lines) {
    return lines->entries != nullptr && lines->current >= lines->first &&
           lines->current < lines->last && lines->last < lines->capacity;
}

OffsetRange MarkCommandRange(const LineTable* lines, FileOffset selStart, FileOffset selEnd) {
    if (selStart >= 0) return OffsetRange{selStart, selEnd};
    const int top = lines->current;
    return OffsetRange{lines->entries[top].offset, LineEnd(lines, top)};
}

int ToggleLineIndex(const LineTable* lines, FileOffset selStart, int pageLines) {
    if (!HasTopLine(lines)) return -1;
    for (int k = 0, i = lines->current; k < pageLines && i < lines->last; ++k, ++i)
        if (lines->entries[i].offset >= selStart) return i;
    return lines->current;
}

bool ToggleLineMark(LineTable* lines, MarkTable* marks, int index) {
    LineEntry& line = lines->entries[index];
    if (line.flags & LF_MARK_MASK) {
        line.flags &= ~LF_MARK_MASK;
        FileOffset last = LineEnd(lines, index) - 1;
        if (last < line.offset) last = line.offset;
        RemoveMarks(marks, line.offset, last);
        return false;
    }
    line.flags |= LF_MARKED;
    AddMark(marks, line.offset, LF_MARKED);
    return true;
}

int MarkPageLines(const LineTable* lines, MarkTable* marks, OffsetRange range, int lastRow) {
    if (!HasTopLine(lines)) return 0;
    int marked = 0;
    for (int k = 0; k <= lastRow && lines->current + k < lines->last; ++k) {
        const FileOffset o = lines->entries[lines->current + k].offset;
        if (o >= range.start && o < range.end && AddMark(marks, o, LF_MARKED) >= 0) ++marked;
    }
    return marked;
}

int ResetMarks(MarkTable* marks, OffsetRange range) {
    // A range of one byte or none still covers its start: {100, 101} and {100, 100} both give last
    // 100.
    const FileOffset last = range.end - 1 > range.start ? range.end - 1 : range.start;
    return RemoveMarks(marks, range.start, last);
}

FileOffset MarkNextAfter(const LineTable* lines, FileOffset selStart) {
    const FileOffset pastTop = LineEnd(lines, lines->current) - 1;
    // The later of the two wins: a top line over [100, 180) gives 179 for a selection at 120, but
    // 301 for one at 300.
    return pastTop > selStart + 1 ? pastTop : selStart + 1;
}
