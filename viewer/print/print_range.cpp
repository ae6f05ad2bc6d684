/*
 * Turns a print request into a file range and page limits in two steps. PrepareRange fills in
 * defaults and the dialog's starting values; ApplyPrintChoice then overwrites only what the choice
 * changes, so it must run second.
 */
#include "viewer/print/print_range.h"

void PrepareRange(FileOffset start, FileOffset end, std::int32_t firstPage, std::int32_t lastPage,
                  FileOffset fileLength, PrintRange* range, DialogPages* dialog) {
    dialog->from = dialog->to = 0xFFFF;
    dialog->selection = start >= 0;
    range->begin = start < 0 ? 0 : start;
    range->end = end < 0 ? fileLength : end;
    // An end before the start gives an empty range: 500 to 200 becomes 500 to 500.
    if (range->end < range->begin) range->end = range->begin;
    // 0 means no first page was given, which leaves `from` at 0xFFFF below.
    range->first = firstPage <= 0 ? 0 : firstPage;
    range->last = lastPage < 0 ? kNoLastPage : lastPage;
    if (range->last < range->first) range->last = range->first;
    if (range->first != 0) dialog->from = static_cast<std::uint16_t>(range->first & 0xFFFF);
    if (range->last != kNoLastPage) dialog->to = static_cast<std::uint16_t>(range->last & 0xFFFF);
    dialog->min = 1;
    dialog->max = 0xFFFF;
    range->selectionOnly = false;
}

void ApplyPrintChoice(std::uint32_t flags, std::uint16_t fromPage, std::uint16_t toPage,
                      std::uint32_t options, FileOffset fileLength, PrintRange* range) {
    const bool whole = (options & PO_WHOLE_FILE) != 0;
    range->selectionOnly = (flags & kChoiceSelection) != 0 && !whole;
    if (flags & kChoicePages) {
        range->begin = 0;
        range->end = fileLength;
        range->first = fromPage;
        range->last = toPage;
    } else if (flags & kChoiceSelection) {
        // The selection's begin and end stay as PrepareRange set them.
        if (!whole) {
            range->first = 1;
            range->last = kNoLastPage;
        }
    } else {
        range->begin = 0;
        range->end = fileLength;
        range->first = 1;
        range->last = kNoLastPage;
    }
}
