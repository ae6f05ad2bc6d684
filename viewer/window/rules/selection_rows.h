// Which rows of the page change when the selection changes: the rows whose
// selected state differs between the old and the new range. A row is
// selected when its line overlaps [start, end), the rule painting uses, so
// inverting exactly these rows keeps the screen what a repaint would show.
#pragma once

#include "viewer/engine/engine.h"

// Screen rows [top, bottom), counted from the top of the client area.
struct RowSpan {
    int top;
    int bottom;
};

constexpr int kMaxRowSpans = 4;

// Looks at the lines from `current` down to the smaller of current +
// pageRows + 2 and `last`: the page, a partly visible row and one more.
// Row of line i: titleRows + i - current. A start below 0 means no
// selection. Returns the number of spans written, or -1 when the change
// does not fit kMaxRowSpans (the caller then repaints the page).
int ChangedSelectionRows(const LineTable* lines, int titleRows, int pageRows, FileOffset oldStart,
                         FileOffset oldEnd, FileOffset newStart, FileOffset newEnd,
                         RowSpan spans[kMaxRowSpans]);
