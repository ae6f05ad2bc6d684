#include "whole_lines.h"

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
        const std::int32_t width = layout->width < 1 ? 1 : layout->width;
        cut = end - last.offset < (width < kLineTextMax ? width : kLineTextMax);
    } else {
        // Every whole line takes as many bytes as the first one.
        cut = count - first > 1 &&
              end - last.offset < entries[first + 1].offset - entries[first].offset;
    }
    if (!cut) return LastLine::Whole;
    return count - first > 1 ? LastLine::Cut : LastLine::CutAlone;
}
