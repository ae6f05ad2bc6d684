/*
 * Extends a laid-out window of lines downward or upward without formatting the kept lines again.
 * Either way the kept text is first packed at the front of the text buffer and the kept entries
 * slide to one end of the table; formatter passes then append their text behind it and fill the
 * freed slots. Slot numbers change in the move, so the reported shift is what relates old slots to
 * new ones.
 */
#include "line_edges.h"

#include <cstring>
#include <memory>
#include <new>

#include "line_passes.h"

namespace {

// Moves the entries [from, to] to start at slot `at` and their text, in slot
// order, to the start of the text buffer. Returns the text used, or -1 when
// the work buffer cannot be had.
std::int32_t Compact(LineTable* lines, TextBuffer* text, std::int32_t from, std::int32_t to,
                     std::int32_t at) {
    // Slot order need not be buffer order: lines added above are written after the text of those
    // below, so packing in place could overwrite text not yet moved.
    std::unique_ptr<unsigned char[]> kept(new (std::nothrow) unsigned char[text->capacity + 1]);
    if (!kept) return -1;
    std::int32_t used = 0;
    for (std::int32_t k = from; k < to; ++k) {
        LineEntry& e = lines->entries[k];
        std::memcpy(kept.get() + used, text->data + e.textOffset, static_cast<size_t>(e.length));
        e.textOffset = used;
        used += e.length;
    }
    std::memcpy(text->data, kept.get(), static_cast<size_t>(used));
    // The extra entry is the terminator at `to`, whose offset marks where the line after the kept
    // ones begins. The two ranges may overlap.
    std::memmove(lines->entries + at, lines->entries + from,
                 sizeof(LineEntry) * static_cast<size_t>(to - from + 1));
    return used;
}

}  // namespace

StatusWord GrowDown(std::int32_t keep, std::int32_t want, std::int32_t pageLines,
                    const Layout* layout, ViewedFile* file, LineTable* lines, TextBuffer* text,
                    std::int32_t* shift) {
    *shift = 0;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kReadBlockSize]);
    if (!buffer) return ST_ERROR;
    const std::int32_t used = Compact(lines, text, keep, lines->last, 0);
    if (used < 0) return ST_ERROR;
    *shift = keep;
    // With keep 40, a last of 100 becomes 60 and a current of 55 becomes 15; a current before the
    // kept lines lands on slot 0.
    std::int32_t last = lines->last - keep;
    lines->first = 0;
    lines->current = static_cast<std::int16_t>(lines->current - keep < 0 ? 0 : lines->current - keep);
    Rebuild r{buffer.get(), file, lines->entries, lines->capacity, text->data, used, layout, -1};
    const StatusWord status =
        FillPage(&r, file, want - keep, pageLines, text->capacity, &last);
    lines->last = static_cast<std::int16_t>(last);
    text->used = r.used;
    return status;
}

StatusWord GrowUp(std::int32_t keep, std::int32_t want, const Layout* layout, ViewedFile* file,
                  LineTable* lines, TextBuffer* text, std::int32_t* shift) {
    *shift = 0;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kReadBlockSize]);
    if (!buffer) return ST_ERROR;
    // The kept lines end with a terminator where the next one begins.
    lines->entries[keep].length = -1;
    lines->entries[keep].textOffset = 0;
    lines->entries[keep].flags = 0;
    // Puts the terminator in the table's final slot: with capacity 512, first 0 and keep 30, the
    // kept lines start at 481 and the terminator sits at 511.
    const std::int32_t top = lines->capacity - 1 - (keep - lines->first);
    const std::int32_t used = Compact(lines, text, lines->first, keep, top);
    if (used < 0) return ST_ERROR;
    *shift = top - lines->first;
    std::int32_t first = top;
    std::int32_t current = lines->current + *shift;
    if (current > lines->capacity - 1) current = lines->capacity - 1;
    lines->first = static_cast<std::int16_t>(first);
    lines->last = static_cast<std::int16_t>(lines->capacity - 1);
    Rebuild r{buffer.get(), file, lines->entries, lines->capacity, text->data, used, layout, -1};
    // A `want` above the old first line is negative until shifted: -20 becomes 461 with a shift of
    // 481.
    want += *shift;
    StatusWord status = 0;
    while (want < first && first > 0 && lines->entries[first].offset > 0 &&
           r.used < text->capacity) {
        std::int32_t reached = first;
        status = RunPass(&r, lines->entries[first].offset, first, FMT_BACKWARD, text->capacity,
                         &reached);
        // A pass that adds no line would otherwise repeat forever; lines from earlier passes stay.
        if ((status & ST_ERROR) || reached >= first) break;
        first = reached;
    }
    if (current < first) current = first;
    lines->first = static_cast<std::int16_t>(first);
    lines->current = static_cast<std::int16_t>(current);
    text->used = r.used;
    return status & ST_ERROR;
}
