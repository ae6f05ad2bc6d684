#include "line_passes.h"

#include "unicode.h"
#include "whole_lines.h"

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
    r->passLimit = textLimit;
    r->roomEnded = false;
    // A line the room cut, where other lines hold room, is not shown: the
    // page ends before it.
    const bool roomCut =
        ((status & ST_ROOM_CUT) || (l->formatter == FormatRaw && direction == FMT_FORWARD)) &&
        r->used > 0;
    if (direction == FMT_FORWARD) {
        const FileOffset blockEnd = r->blockStart + block.size;
        r->roomEnded = r->entries[cursor.index].offset < blockEnd && !(status & ST_PARTIAL);
        const LastLine stand =
            StandOfLastLine(l, r->entries, slot, cursor.index, blockEnd, r->file->length);
        if (stand == LastLine::Cut || (stand == LastLine::CutAlone && roomCut)) {
            --cursor.index;
            room.used = r->entries[cursor.index].textOffset;
            WriteTerminator(&cursor, cursor.index, r->entries[cursor.index].offset);
        }
    } else if (roomCut && cursor.index < slot) {
        room.used = r->entries[cursor.index].textOffset;
        ++cursor.index;
    }
    r->used = room.used;
    *index = cursor.index;
    return 0;
}

std::int32_t LineTextMost(const Layout* layout) {
    std::int32_t width = layout->width < 1 ? 1 : layout->width;
    if (LinesAreUtf8(layout->formatter, layout->flags)) width = width > kLineTextMax / 4 ? kLineTextMax : 4 * width;
    return width < kLineTextMax ? width : kLineTextMax;
}

std::int32_t PageText(const Layout* layout, std::int32_t pageLines, std::int32_t capacity) {
    const std::int64_t need = static_cast<std::int64_t>(LineTextMost(layout)) * (pageLines < 1 ? 1 : pageLines);
    return need < capacity ? static_cast<std::int32_t>(need) : capacity;
}

StatusWord FillPage(Rebuild* r, ViewedFile* file, std::int32_t current, std::int32_t pageLines,
                    std::int32_t textLimit, std::int32_t* last) {
    LineEntry* entries = r->entries;
    while (*last - current <= pageLines && *last < r->capacity - 1 && r->used < textLimit) {
        const FileOffset end = entries[*last].offset;
        if (end >= file->length) break;
        if (r->roomEnded && textLimit <= r->passLimit) break;
        std::int32_t reached = *last;
        const LineEntry kept = entries[*last];
        const std::int32_t used = r->used;
        StatusWord status = RunPass(r, end, *last, FMT_FORWARD, textLimit, &reached);
        if (status & ST_ERROR) return status;
        if (entries[reached].offset <= end) {
            // No progress (nothing more fits, or the file has shrunk): the
            // table stays as it was.
            entries[*last] = kept;
            r->used = used;
            break;
        }
        *last = reached;
    }
    return 0;
}
