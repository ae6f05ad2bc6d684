// FillLineWindow: rebuilds the table of display lines around a file offset,
// or around a line of the current table, from at most two block reads and two
// formatter runs, whatever the size of the file: a plan, the first pass, the
// step that sets up the second, the second pass.
#include <memory>
#include <new>

#include "engine.h"
#include "line_passes.h"
#include "rebuild_plan.h"
#include "unicode.h"

namespace {

// Where a rebuild stands between its passes: the lines laid out so far and
// where the next pass starts.
struct PassState {
    std::int32_t first;
    std::int32_t last;
    std::int32_t current;
    std::int32_t slot;       // the next pass starts here
    FileOffset target;       // from this offset
    std::int32_t direction;  // going this way
};

// After a forward first pass: the page below its first line is filled, and
// the second pass goes back up from there.
StatusWord AfterForwardPass(Rebuild* r, const RebuildPlan& plan, std::int32_t reached,
                            PassState* s) {
    s->last = reached;
    if (s->current > s->last) s->current = s->last;
    const StatusWord status =
        FillPage(r, r->file, s->current, plan.pageLines, plan.firstLimit, &s->last);
    if (status & ST_ERROR) return status;
    // Hex Dump and Raw Text: lay out the first line again by going
    // backward from the start of the second.
    if (!plan.lineBoundary && s->last > s->slot + 1) {
        ++s->slot;
        s->target = r->entries[s->slot].offset;
    }
    s->direction = FMT_BACKWARD;
    return 0;
}

// After the backward pass of a Text jump: lay out forward from the start of
// the line that holds the target; it becomes the top line.
void TopOfTextJump(Rebuild* r, std::int32_t reached, PassState* s) {
    if (r->formatStatus & ST_LINE_BEGAN_BEFORE) {
        // The line that holds the target began before the block: its
        // layout from its start is unknown, so the page starts with the
        // target's character and no lines above it.
        s->target = r->charStart;
        s->first = s->slot;
    } else if (reached < s->slot) {
        // A final Ctrl+Z goes with the line end before it, as when the
        // file is laid out from its start.
        --s->slot;
        s->target = r->entries[s->slot].offset;
        // Laid out again forward, alone it gives its room back (the room
        // may have cut it).
        if (reached == s->slot) r->used = r->entries[s->slot].textOffset;
    }
    s->current = s->slot;
}

// After a backward first pass: the second pass goes forward from the line
// nearest the anchor.
void AfterBackwardPass(Rebuild* r, const RebuildPlan& plan, std::int32_t reached,
                       FileOffset fileLength, PassState* s) {
    s->first = reached;
    if (s->current < s->first) s->current = s->first;
    if (plan.kind == RebuildKind::TextJump) {
        TopOfTextJump(r, reached, s);
    } else if (!plan.lineBoundary && s->target < fileLength && s->first < s->slot) {
        // Re-format forward from the line nearest the anchor. This runs
        // also from offset 0: the lines below the anchor are still to be
        // made.
        --s->slot;
        s->target = r->entries[s->slot].offset;
    }
    s->direction = FMT_FORWARD;
}

// The second pass, with all the text room: below the page going forward,
// above it going backward. `firstLine` is the line a forward first pass
// laid out at `firstSlot`.
StatusWord SecondPass(Rebuild* r, std::int32_t textCapacity, std::int32_t pageLines,
                      std::int32_t firstSlot, const LineEntry& firstLine, PassState* s) {
    std::int32_t reached = 0;
    StatusWord status = RunPass(r, s->target, s->slot, s->direction, textCapacity, &reached);
    if (status & ST_ERROR) return status;
    if (s->direction == FMT_FORWARD) {
        s->last = reached > s->current ? reached : s->current;
        status = FillPage(r, r->file, s->current, pageLines, textCapacity, &s->last);
        if (status & ST_ERROR) return status;
    } else if (r->layout->formatter != FormatText && r->used >= textCapacity &&
               r->entries[firstSlot].flags == LF_INCOMPLETE) {
        // The text ran out while the first line was being laid out again
        // and that line was cut: keep the forward line, whose text is
        // still in place, as the first.
        r->entries[firstSlot] = firstLine;
        s->first = firstSlot;
    } else {
        s->first = reached < s->current ? reached : s->current;
    }
    return 0;
}

void StoreWindow(const PassState& s, LineTable* lines) {
    lines->current = static_cast<std::int16_t>(s.current);
    lines->first = static_cast<std::int16_t>(s.first);
    lines->last = static_cast<std::int16_t>(s.last);
}

}  // namespace

StatusWord FillLineWindow(FileOffset target, std::int32_t index, std::int32_t pageLines,
                          const Layout* layout, ViewedFile* file, LineTable* lines,
                          TextBuffer* text, MarkTable* marks) {
    RebuildPlan plan;
    StatusWord status = PlanRebuild(target, index, pageLines, layout, file->length, lines,
                                    text->capacity, &plan);
    if (status & ST_ERROR) return status;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kReadBlockSize]);
    if (!buffer) return ST_ERROR;

    const std::int32_t firstSlot = plan.current + plan.bias;
    PassState s{plan.current, plan.current, plan.current, firstSlot, plan.target, plan.direction};
    StoreWindow(s, lines);
    Rebuild r{buffer.get(), file, lines->entries, lines->capacity, text->data, 0, layout, -1};
    std::int32_t reached = 0;
    status = RunPass(&r, plan.firstTarget, firstSlot, plan.direction, plan.firstLimit, &reached);
    if (status & ST_ERROR) return status;

    const LineEntry firstLine = lines->entries[firstSlot];  // after a forward pass: its first line
    if (plan.direction == FMT_FORWARD) {
        status = AfterForwardPass(&r, plan, reached, &s);
        if (status & ST_ERROR) return status;
    } else {
        AfterBackwardPass(&r, plan, reached, file->length, &s);
    }
    if (plan.secondPass) {
        status = SecondPass(&r, text->capacity, plan.pageLines, firstSlot, firstLine, &s);
        if (status & ST_ERROR) return status;
    }

    text->used = r.used;
    if (s.current >= s.last && s.first < s.current) s.current = s.last - 1;
    StoreWindow(s, lines);
    if (marks != nullptr && marks->count > 0) ApplyMarks(lines, marks);
    return 0;
}
