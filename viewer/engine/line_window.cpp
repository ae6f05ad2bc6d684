// FillLineWindow: rebuilds the table of display lines around a file offset,
// or around a line of the current table, from at most two block reads and two
// formatter runs, whatever the size of the file.
#include <memory>
#include <new>

#include "engine.h"
#include "line_passes.h"
#include "unicode.h"


StatusWord FillLineWindow(FileOffset target, std::int32_t index, std::int32_t pageLines,
                          const Layout* layout, ViewedFile* file, LineTable* lines,
                          TextBuffer* text, MarkTable* marks) {
    const std::int32_t capacity = lines->capacity;
    if (capacity < 2 || target < -1) return ST_ERROR;
    // A page can be no taller than the table, or the first slot would fall
    // outside it.
    if (pageLines > capacity - 1) pageLines = capacity - 1;
    if (pageLines < 1) pageLines = 1;

    const bool text_format = layout->formatter == FormatText;
    std::int32_t direction = FMT_FORWARD;
    std::int32_t bias = 0;
    // Around a line of the table: that line's start is a boundary of the
    // layout on show, and the Text lines on both sides meet there, so that
    // paging shows every byte once also where a line is longer than a block.
    bool around_line = false;
    if (target == -1) {
        if (lines->first < 0 || lines->last >= capacity || lines->first > lines->last)
            return ST_ERROR;
        const bool up = index < lines->first;
        const std::int64_t anchor = up ? static_cast<std::int64_t>(index) + pageLines : index;
        if (anchor < lines->first || anchor > lines->last) return ST_ERROR;
        target = lines->entries[anchor].offset;
        around_line = text_format;
        if (up) {
            direction = FMT_BACKWARD;
            bias = pageLines;
        }
    }

    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kReadBlockSize]);
    if (!buffer) return ST_ERROR;

    std::int32_t current = (capacity - pageLines) / 2;
    FileOffset firstTarget = target;
    // A Text jump finds the display line that holds the target by laying out
    // backward from the byte after it, so that the top line begins where its
    // line's layout puts it, wrapped or not.
    const bool text_jump = text_format && !around_line && target > 0 && target < file->length;
    if (text_jump) {
        direction = FMT_BACKWARD;
        bias = 1;
        firstTarget = target + 1;
    }
    if (target == file->length) {
        current = capacity - 1;
        direction = FMT_BACKWARD;
        bias = 0;
        firstTarget = target;
    }
    if (target == 0) {
        current = 0;
        direction = FMT_FORWARD;
        bias = 0;
        firstTarget = target;
    }
    std::int32_t first = current;
    std::int32_t last = current;
    std::int32_t slot = current + bias;
    lines->current = static_cast<std::int16_t>(current);
    lines->first = static_cast<std::int16_t>(first);
    lines->last = static_cast<std::int16_t>(last);

    // The first pass leaves room for the second, which always has some, and
    // the page comes first: a forward first pass takes what the page needs,
    // a backward one leaves it. At the start or the end of the file there is
    // one pass, which has all the room.
    const std::int64_t w = layout->width < 1 ? 1 : layout->width;
    const std::int64_t reserve = 3 * w < text->capacity / 10 ? 3 * w : text->capacity / 10;
    const std::int32_t page = PageText(layout, pageLines, text->capacity);
    std::int32_t firstLimit = static_cast<std::int32_t>(text->capacity - reserve);
    if (firstLimit < page) firstLimit = page;
    if (direction == FMT_BACKWARD) {
        // The lines from the target on are the ones to show: a jump's
        // backward pass takes no more than half the text.
        firstLimit = text->capacity - page;
        if (text_jump && firstLimit > text->capacity / 2) firstLimit = text->capacity / 2;
        // The line that holds the target is found even when it does not fit.
        if (firstLimit < 4) firstLimit = text->capacity < 4 ? text->capacity : 4;
    }
    if (target == 0 || target == file->length) firstLimit = text->capacity;
    Rebuild r{buffer.get(), file, lines->entries, capacity, text->data, 0, layout, -1};
    std::int32_t reached = 0;
    StatusWord status = RunPass(&r, firstTarget, slot, direction, firstLimit, &reached);
    if (status & ST_ERROR) return status;

    bool second = true;
    const std::int32_t firstSlot = slot;
    const LineEntry firstLine = lines->entries[firstSlot];  // after a forward pass: its first line
    if (direction == FMT_FORWARD) {
        last = reached;
        if (current > last) current = last;
        status = FillPage(&r, file, current, pageLines, firstLimit, &last);
        if (status & ST_ERROR) return status;
        second = target > 0;  // nothing lies before offset 0
        // Hex Dump and Raw Text: lay out the first line again by going
        // backward from the start of the second.
        if (!around_line && last > slot + 1) {
            ++slot;
            target = lines->entries[slot].offset;
        }
        direction = FMT_BACKWARD;
    } else {
        first = reached;
        if (current < first) current = first;
        if (text_jump) {
            // Lay out forward from the start of the line that holds the
            // target; it becomes the top line.
            if (r.formatStatus & ST_LINE_BEGAN_BEFORE) {
                // The line that holds the target began before the block: its
                // layout from its start is unknown, so the page starts with
                // the target's character and no lines above it.
                target = r.charStart;
                first = slot;
            } else if (reached < slot) {
                // A final Ctrl+Z goes with the line end before it, as when
                // the file is laid out from its start.
                --slot;
                target = lines->entries[slot].offset;
                // Laid out again forward, alone it gives its room back (the
                // room may have cut it).
                if (reached == slot) r.used = lines->entries[slot].textOffset;
            }
            current = slot;
        } else if (!around_line && target < file->length && first < slot) {
            // Re-format forward from the line nearest the anchor. This runs
            // also from offset 0: the lines below the anchor are still to be
            // made.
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
            status = FillPage(&r, file, current, pageLines, text->capacity, &last);
            if (status & ST_ERROR) return status;
        } else if (!text_format && r.used >= text->capacity &&
                   lines->entries[firstSlot].flags == LF_INCOMPLETE) {
            // The text ran out while the first line was being laid out again
            // and that line was cut: keep the forward line, whose text is
            // still in place, as the first.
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
