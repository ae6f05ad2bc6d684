// FillLineWindow: rebuilds the table of display lines around a file offset,
// or around a line of the current table, from at most two block reads and two
// formatter runs, whatever the size of the file.
#include <memory>
#include <new>

#include "engine.h"

namespace {

// What both passes of one rebuild share.
struct Rebuild {
    unsigned char* buffer;  // the read buffer, kReadBlockSize bytes
    ViewedFile* file;
    LineEntry* entries;
    std::int32_t capacity;
    unsigned char* text;
    std::int32_t used;      // text written so far
    Formatter formatter;
    std::uint32_t flags;
    std::int32_t width;
};

// Reads the block around `target` and runs the formatter from `slot` in
// `direction`, with text up to `textLimit`. On success *index is where the
// formatter's cursor ended.
StatusWord RunPass(Rebuild* r, FileOffset target, std::int32_t slot, std::int32_t direction,
                   std::int32_t textLimit, std::int32_t* index) {
    r->file->offset = target;
    FileBlock request{r->buffer, kReadBlockSize, direction == FMT_FORWARD ? 0 : kReadBlockSize};
    FileBlock block{};
    StatusWord status = ReadBlock(r->file, &request, &block);
    if (status & ST_ERROR) return status;
    LineCursor cursor{r->entries, r->capacity, slot};
    TextBuffer room{r->text, textLimit, r->used};
    status = r->formatter(&block, &cursor, &room, target, direction, r->flags, r->width);
    if (status & ST_ERROR) return status;
    r->used = room.used;
    *index = cursor.index;
    return 0;
}

}  // namespace

StatusWord FillLineWindow(FileOffset target, std::int32_t index, std::int32_t pageLines,
                          std::int32_t width, ViewedFile* file, LineTable* lines,
                          TextBuffer* text, MarkTable* marks, Formatter formatter,
                          std::uint32_t flags) {
    const std::int32_t capacity = lines->capacity;
    if (capacity < 2 || target < -1) return ST_ERROR;
    // A page can be no taller than the table, or the first slot would fall
    // outside it.
    if (pageLines > capacity - 1) pageLines = capacity - 1;
    if (pageLines < 1) pageLines = 1;

    std::int32_t direction = FMT_FORWARD;
    std::int32_t bias = 0;
    if (target == -1) {
        if (lines->first < 0 || lines->last >= capacity || lines->first > lines->last)
            return ST_ERROR;
        const bool up = index < lines->first;
        const std::int64_t anchor = up ? static_cast<std::int64_t>(index) + pageLines : index;
        if (anchor < lines->first || anchor > lines->last) return ST_ERROR;
        target = lines->entries[anchor].offset;
        if (up) {
            direction = FMT_BACKWARD;
            bias = pageLines;
        }
    }

    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kReadBlockSize]);
    if (!buffer) return ST_ERROR;

    std::int32_t current = (capacity - pageLines) / 2;
    if (target == file->length) {
        current = capacity - 1;
        direction = FMT_BACKWARD;
        bias = 0;
    }
    if (target == 0) {
        current = 0;
        direction = FMT_FORWARD;
        bias = 0;
    }
    std::int32_t first = current;
    std::int32_t last = current;
    std::int32_t slot = current + bias;
    lines->current = static_cast<std::int16_t>(current);
    lines->first = static_cast<std::int16_t>(first);
    lines->last = static_cast<std::int16_t>(last);

    // The first pass leaves room for the second, which always has some.
    const std::int64_t w = width < 1 ? 1 : width;
    const std::int64_t reserve = 3 * w < text->capacity / 10 ? 3 * w : text->capacity / 10;
    Rebuild r{buffer.get(), file, lines->entries, capacity, text->data, 0, formatter, flags, width};
    std::int32_t reached = 0;
    StatusWord status = RunPass(&r, target, slot, direction,
                                static_cast<std::int32_t>(text->capacity - reserve), &reached);
    if (status & ST_ERROR) return status;

    bool second = true;
    const std::int32_t firstSlot = slot;
    const LineEntry firstLine = lines->entries[firstSlot];  // after a forward pass: its first line
    if (direction == FMT_FORWARD) {
        last = reached;
        if (current > last) current = last;
        second = target > 0;  // nothing lies before offset 0
        // Re-format the first line from where its layout begins, by going
        // backward from the start of the second line. Hex Dump and Raw Text
        // lines begin at the target already; a lone short line at the end of
        // the file would be laid out again from the file's end.
        if (last > slot + 1 || (last == slot + 1 && formatter == FormatText)) {
            ++slot;
            target = lines->entries[slot].offset;
        }
        direction = FMT_BACKWARD;
    } else {
        first = reached;
        if (current < first) current = first;
        // Re-format forward from the line nearest the anchor. This runs also
        // from offset 0: the lines below the anchor are still to be made.
        if (target < file->length && first < slot) {
            --slot;
            target = lines->entries[slot].offset;
        }
        direction = FMT_FORWARD;
    }

    if (second) {
        status = RunPass(&r, target, slot, direction, text->capacity, &reached);
        if (status & ST_ERROR) return status;
        if (direction == FMT_FORWARD) {
            last = reached > current ? reached : current;
        } else if (r.used >= text->capacity && lines->entries[firstSlot].flags == LF_INCOMPLETE) {
            // The text ran out while the first line was being laid out again
            // from the start of its physical line, and that line was cut: the
            // top would begin early and hide bytes. Keep the forward line,
            // whose text is still in place, as the first.
            lines->entries[firstSlot] = firstLine;
            first = firstSlot;
        } else {
            first = reached < current ? reached : current;
        }
    }

    text->used = r.used;
    if (current >= last && first < current) current = last - 1;
    lines->current = static_cast<std::int16_t>(current);
    lines->first = static_cast<std::int16_t>(first);
    lines->last = static_cast<std::int16_t>(last);
    if (marks != nullptr && marks->count > 0) ApplyMarks(lines, marks);
    return 0;
}
