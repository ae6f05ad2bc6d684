#include "rebuild_plan.h"

#include "line_passes.h"

namespace {

// The offset of the line a rebuild around line `index` starts from, and
// whether it lays the page out upward; false when the table holds no such
// line.
bool AnchorLine(const LineTable* lines, std::int32_t index, std::int32_t pageLines,
                FileOffset* target, bool* up) {
    if (lines->first < 0 || lines->last >= lines->capacity || lines->first > lines->last)
        return false;
    *up = index < lines->first;
    const std::int64_t anchor = *up ? static_cast<std::int64_t>(index) + pageLines : index;
    if (anchor < lines->first || anchor > lines->last) return false;
    *target = lines->entries[anchor].offset;
    return true;
}

RebuildKind KindOf(FileOffset target, bool fromLine, bool textFormat, FileOffset fileLength) {
    if (target == 0) return RebuildKind::FileStart;
    if (target == fileLength) return RebuildKind::FileEnd;
    if (fromLine) return RebuildKind::AroundLine;
    if (textFormat && target > 0 && target < fileLength) return RebuildKind::TextJump;
    return RebuildKind::Offset;
}

// The first pass leaves room for the second, which always has some, and the
// page comes first: a forward first pass takes what the page needs, a
// backward one leaves it. At the start or the end of the file the first
// pass has all the room.
std::int32_t FirstPassLimit(const Layout* layout, const RebuildPlan& p, std::int32_t capacity) {
    if (p.kind == RebuildKind::FileStart || p.kind == RebuildKind::FileEnd) return capacity;
    const std::int32_t page = PageText(layout, p.pageLines, capacity);
    if (p.direction == FMT_BACKWARD) {
        // The lines from the target on are the ones to show: a jump's
        // backward pass takes no more than half the text.
        std::int32_t limit = capacity - page;
        if (p.kind == RebuildKind::TextJump && limit > capacity / 2) limit = capacity / 2;
        // The line that holds the target is found even when it does not fit.
        if (limit < 4) limit = capacity < 4 ? capacity : 4;
        return limit;
    }
    const std::int64_t w = layout->width < 1 ? 1 : layout->width;
    const std::int64_t reserve = 3 * w < capacity / 10 ? 3 * w : capacity / 10;
    const std::int32_t limit = static_cast<std::int32_t>(capacity - reserve);
    return limit < page ? page : limit;
}

}  // namespace

StatusWord PlanRebuild(FileOffset target, std::int32_t index, std::int32_t pageLines,
                       const Layout* layout, FileOffset fileLength, const LineTable* lines,
                       std::int32_t textCapacity, RebuildPlan* plan) {
    const std::int32_t capacity = lines->capacity;
    if (capacity < 2 || target < -1) return ST_ERROR;
    // A page can be no taller than the table, or the first slot would fall
    // outside it.
    if (pageLines > capacity - 1) pageLines = capacity - 1;
    if (pageLines < 1) pageLines = 1;
    const bool textFormat = layout->formatter == FormatText;
    const bool fromLine = target == -1;
    bool up = false;
    if (fromLine && !AnchorLine(lines, index, pageLines, &target, &up)) return ST_ERROR;

    RebuildPlan p{};
    p.kind = KindOf(target, fromLine, textFormat, fileLength);
    p.lineBoundary = fromLine && textFormat;
    p.pageLines = pageLines;
    p.target = target;
    p.direction = FMT_FORWARD;
    p.current = (capacity - pageLines) / 2;
    p.bias = 0;
    p.firstTarget = target;
    switch (p.kind) {
    case RebuildKind::FileStart:
        p.current = 0;
        break;
    case RebuildKind::FileEnd:
        p.current = capacity - 1;
        p.direction = FMT_BACKWARD;
        break;
    case RebuildKind::AroundLine:
        // The line's start is a boundary of the layout on show, and the Text
        // lines on both sides meet there, so that paging shows every byte
        // once also where a line is longer than a block.
        if (up) {
            p.direction = FMT_BACKWARD;
            p.bias = pageLines;
        }
        break;
    case RebuildKind::TextJump:
        // The display line that holds the target is found by laying out
        // backward from the byte after it, so that the top line begins
        // where its line's layout puts it, wrapped or not.
        p.direction = FMT_BACKWARD;
        p.bias = 1;
        p.firstTarget = target + 1;
        break;
    case RebuildKind::Offset:
        break;
    }
    p.firstLimit = FirstPassLimit(layout, p, textCapacity);
    p.secondPass = p.direction == FMT_BACKWARD || p.target > 0;  // nothing lies before offset 0
    *plan = p;
    return 0;
}
