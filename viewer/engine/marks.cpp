// The mark table: marked file offsets in ascending order, each with its mark
// bits, and how they light the lines of the line window.
#include <cstring>

#include "engine.h"

int AddMark(MarkTable* marks, FileOffset offset, std::int32_t bits) {
    // Only file offsets can be marked: NextMark answers -1 for "none", and the
    // scans stop at the sentinel.
    if (offset < 0 || offset == kOffsetSentinel) return -1;
    if (marks->count >= marks->capacity) return -1;
    MarkEntry* e = marks->entries;
    int k = 0;
    while (k < marks->count && e[k].offset < offset) ++k;
    if (k < marks->count && e[k].offset == offset) {
        e[k].bits |= bits;
        return k;
    }
    std::memmove(&e[k + 1], &e[k], sizeof(MarkEntry) * static_cast<size_t>(marks->count - k));
    e[k].offset = offset;
    e[k].bits = bits;
    ++marks->count;
    return k;
}

int RemoveMarks(MarkTable* marks, FileOffset a, FileOffset b) {
    const FileOffset lo = a < b ? a : b;
    const FileOffset hi = a < b ? b : a;
    MarkEntry* e = marks->entries;
    const int count = marks->count;
    int from = 0;
    while (from < count && e[from].offset < lo) ++from;
    int to = from;
    while (to < count && e[to].offset <= hi) ++to;
    if (to == from) return 0;
    std::memmove(&e[from], &e[to], sizeof(MarkEntry) * static_cast<size_t>(count - to));
    marks->count = static_cast<std::int16_t>(count - (to - from));
    return to - from;
}

FileOffset NextMark(MarkTable* marks, FileOffset offset) {
    const MarkEntry* e = marks->entries;
    for (int k = 0; k < marks->count; ++k)
        if (e[k].offset > offset) return e[k].offset;
    return -1;
}

void ApplyMarks(LineTable* lines, MarkTable* marks) {
    LineEntry* entries = lines->entries;
    if (lines->first < 0 || lines->last >= lines->capacity) return;
    MarkEntry* mark = marks->entries;
    mark[marks->count].offset = kOffsetSentinel;
    // The sentinel ends every scan: no line offset reaches it.
    while (mark->offset < entries[lines->first].offset) ++mark;
    for (int k = lines->first; k < lines->last; ++k) {
        LineEntry* line = &entries[k];
        line->flags &= ~LF_MARK_MASK;
        const FileOffset end = entries[k + 1].offset;
        while (mark->offset < end) {
            line->flags |= static_cast<std::uint32_t>(mark->bits) & 0xFFFF;
            ++mark;
        }
    }
}
