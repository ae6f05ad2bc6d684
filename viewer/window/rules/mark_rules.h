// The rules of the mark commands over the window's line table and mark
// table: which line a command acts on, which range, which lines of the page
// get marks. Portable; the Win32 side locks nothing and only repaints.
#pragma once

#include "viewer/engine/engine.h"

// [start, end) of file offsets.
struct OffsetRange {
    FileOffset start;
    FileOffset end;
};

// Where line `index` ends: the offset of the entry after it; for the
// terminator (an empty table) its own offset.
FileOffset LineEnd(const LineTable* lines, int index);

// A valid line is shown at the top of the page.
bool HasTopLine(const LineTable* lines);

// The range of Mark Set and Mark Reset: the selection when there is one,
// otherwise the top line.
OffsetRange MarkCommandRange(const LineTable* lines, FileOffset selStart, FileOffset selEnd);

// The line Mark Toggle acts on: among the first pageLines lines of the page,
// the first whose offset is at or after selStart; otherwise (and without a
// selection) the top line. -1 when there is no top line.
int ToggleLineIndex(const LineTable* lines, FileOffset selStart, int pageLines);

// Unmarks line `index` (and removes every mark within it) when it shows a
// mark; marks it otherwise. Returns true when the line is now marked.
bool ToggleLineMark(LineTable* lines, MarkTable* marks, int index);

// Mark Set: a user mark on each line from the top line down to row
// `lastRow` (inclusive, the row the window's bottom edge cuts) whose offset
// lies in `range`. Returns the number of lines marked.
int MarkPageLines(const LineTable* lines, MarkTable* marks, OffsetRange range, int lastRow);

// Mark Reset: removes every mark in `range`, in the whole file.
int ResetMarks(MarkTable* marks, OffsetRange range);

// The offset after which Mark Next looks: past the top line and past the
// start of the selection, so a mark on the top line is passed over.
FileOffset MarkNextAfter(const LineTable* lines, FileOffset selStart);
