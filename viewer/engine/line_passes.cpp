#include "line_passes.h"

#include "line_end_scan.h"
#include "text_rules.h"
#include "unicode.h"
#include "whole_lines.h"

static StatusWord ShowFromItsStart(Rebuild* r, std::int32_t row, std::int32_t textLimit);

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
    const FormatRequest format = RequestFor(l, target, direction, r->file->length);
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
    if (direction == FMT_FORWARD && l->formatter == FormatText && !(l->flags & DF_WRAP) &&
        cursor.index == slot + 1 &&
        StandOfLastLine(l, r->entries, slot, cursor.index, r->blockStart + block.size,
                        r->file->length) == LastLine::CutAlone && !roomCut) {
        // An unwrapped line longer than the block: one line however long.
        status = FinishUnwrappedLine(r->file, r->entries[slot + 1].offset + kLongLineReach, l->flags,
                                     r->buffer, kReadBlockSize, &r->entries[slot],
                                     &r->entries[slot + 1]);
        if (status & ST_ERROR) return status;
    }
    if (direction == FMT_BACKWARD && (r->formatStatus & ST_LINE_BEGAN_BEFORE)) {
        if (!(l->flags & DF_WRAP) && cursor.index < slot) {
            status = ShowFromItsStart(r, slot - 1, textLimit);
            if (status & ST_ERROR) return status;
            r->formatStatus &= ~ST_LINE_BEGAN_BEFORE;
        } else if (UnicodeCodeOf(l->flags) == 0) {
            r->formatStatus &= ~ST_LINE_BEGAN_BEFORE;
        }
    }
    return 0;
}

// The unwrapped line in `row`, laid out backward from the block's start
// because it began before the block, is laid out from its start instead:
// its start is looked for as far back as it lies, and its first characters
// replace the text it had (the last the pass wrote).
static StatusWord ShowFromItsStart(Rebuild* r, std::int32_t row, std::int32_t textLimit) {
    LineEntry& e = r->entries[row];
    StatusWord status = 0;
    const FileOffset start = LineStartBefore(r->file, r->blockStart, r->blockStart - kLongLineReach,
                                             r->layout->flags, r->buffer, kReadBlockSize, &status);
    if (status & ST_ERROR) return status;
    r->file->offset = start;
    const FileBlock request{r->buffer, kReadBlockSize, 0};
    FileBlock block{};
    status = ReadBlock(r->file, &request, &block);
    if (status & ST_ERROR) return status;
    LineEntry lines[2];
    LineCursor cursor{lines, 2, 0};
    TextBuffer room{r->text, textLimit, e.textOffset};
    const Layout* l = r->layout;
    const FormatRequest format = RequestFor(l, start, FMT_FORWARD, r->file->length);
    status = l->formatter(&block, &cursor, &room, &format);
    if (status & ST_ERROR) return status;
    if (cursor.index < 1) return 0;  // nothing fits: the row stays as it was
    e.offset = start;
    e.length = lines[0].length;
    e.flags = (e.flags & LF_INCOMPLETE) | (lines[0].flags & LF_TRUNCATED);
    r->used = room.used;
    return 0;
}

std::int32_t LineTextMost(const Layout* layout) {
    const std::int32_t width = textrules::LayoutWidth(layout->width);
    if (LinesAreUtf8(layout->formatter, layout->flags)) return width > kLineTextMax / 4 ? kLineTextMax : 4 * width;
    return width;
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
