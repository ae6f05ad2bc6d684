#include "line_passes.h"

#include "unicode.h"

StatusWord RunPass(Rebuild* r, FileOffset target, std::int32_t slot, std::int32_t direction,
                   std::int32_t textLimit, std::int32_t* index) {
    r->file->offset = target;
    // Backward in a Unicode code the block reaches a little past the target:
    // a target inside a character has its lines end after that character.
    const std::int32_t after = UnicodeCodeOf(r->layout->flags) != 0 ? 4 : 0;
    FileBlock request{r->buffer, kReadBlockSize,
                      direction == FMT_FORWARD ? 0 : kReadBlockSize - after};
    FileBlock block{};
    StatusWord status = ReadBlock(r->file, &request, &block);
    if (status & ST_ERROR) return status;
    r->beforeAnchor = block.anchor > 0 && block.anchor <= block.size
                          ? block.data[block.anchor - 1] : -1;
    r->blockStart = target - block.anchor;
    r->charStart = target;
    if (after != 0 && block.anchor >= 1 && block.anchor <= block.size)
        r->charStart = r->blockStart + CharStartAt(block.data, block.size, block.anchor - 1,
                                                   UnicodeCodeOf(r->layout->flags), r->blockStart);
    LineCursor cursor{r->entries, r->capacity, slot};
    TextBuffer room{r->text, textLimit, r->used};
    const Layout* l = r->layout;
    const FormatRequest format{target, direction, l->flags, l->width, l->tabLength,
                               r->file->length};
    status = l->formatter(&block, &cursor, &room, &format);
    if (status & ST_ERROR) return status;
    r->formatStatus = status;
    r->used = room.used;
    *index = cursor.index;
    return 0;
}

StatusWord FillPage(Rebuild* r, ViewedFile* file, std::int32_t current, std::int32_t pageLines,
                    std::int32_t textLimit, std::int32_t* last) {
    LineEntry* entries = r->entries;
    while (*last - current <= pageLines && *last < r->capacity - 1 && r->used < textLimit) {
        const FileOffset end = entries[*last].offset;
        if (end >= file->length) break;
        // A line cut by the end of its block, not yet on show, is laid out
        // again whole from its start.
        std::int32_t from = *last;
        if (from - 1 > current && (entries[from - 1].flags & LF_INCOMPLETE)) --from;
        std::int32_t reached = from;
        const LineEntry kept = entries[from];
        StatusWord status =
            RunPass(r, entries[from].offset, from, FMT_FORWARD, textLimit, &reached);
        if (status & ST_ERROR) return status;
        if (entries[reached].offset <= end) {
            // No progress (nothing more fits, or the file has shrunk): the
            // line laid out again goes back as it was.
            entries[from] = kept;
            if (from == *last) break;
            status = RunPass(r, end, *last, FMT_FORWARD, textLimit, &reached);
            if (status & ST_ERROR) return status;
            if (entries[reached].offset <= end) break;
        }
        *last = reached;
    }
    return 0;
}

