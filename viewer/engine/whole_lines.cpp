#include "whole_lines.h"

#include "line_end_scan.h"
#include "text_rules.h"

LastLine StandOfLastLine(const Layout* layout, const LineEntry* entries, std::int32_t first,
                         std::int32_t count, FileOffset blockEnd, FileOffset length) {
    if (count <= first) return LastLine::Whole;
    const LineEntry& last = entries[count - 1];
    const FileOffset end = entries[count].offset;
    if (end >= length) return LastLine::Whole;  // the file ends there
    bool cut;
    if (layout->formatter == FormatText) {
        // A line that ends at the block's end may go on beyond it: a line end
        // pair, or the tabs and line end a full row takes.
        cut = (last.flags & LF_INCOMPLETE) || end >= blockEnd;
    } else if (layout->formatter == FormatRaw) {
        cut = end - last.offset < textrules::LayoutWidth(layout->width);
    } else {
        // Every whole line takes as many bytes as the first one.
        cut = count - first > 1 &&
              end - last.offset < entries[first + 1].offset - entries[first].offset;
    }
    if (!cut) return LastLine::Whole;
    return count - first > 1 ? LastLine::Cut : LastLine::CutAlone;
}

StatusWord FinishUnwrappedLine(ViewedFile* file, FileOffset limit, std::uint32_t flags,
                               unsigned char* buffer, std::int32_t size, LineEntry* line,
                               LineEntry* terminator) {
    const FileOffset end = terminator->offset;
    const FileOffset unit = UnicodeCodeOf(flags) >= kCodeUtf16Le ? 2 : 1;
    FileOffset from = end;
    if (!(line->flags & LF_INCOMPLETE)) {
        // It took a line end at the block's end: from there on again, so
        // that a pair cut in two is taken whole.
        from = end - 2 * unit > line->offset ? end - 2 * unit : line->offset;
    }
    LineEndFound found{};
    const StatusWord status = ScanToLineEnd(file, from, limit, flags, buffer, size, &found);
    if (status & ST_ERROR) return status;
    if (found.ended) line->flags &= ~LF_INCOMPLETE;
    if (found.shownSkipped) line->flags |= LF_TRUNCATED;
    if (found.end > end) terminator->offset = found.end;
    return 0;
}
