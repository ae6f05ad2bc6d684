// Freezing the title: copies of the selected lines of the line window, kept
// with their own text so that they outlive every rebuild of the table.
#pragma once

#include "viewer/engine/engine.h"

// Fills `title` (whose entries and capacity are set; at most capacity - 1
// lines) and `titleText` (data and capacity set) from the valid lines of
// `lines` that overlap [selStart, selEnd), in order, stopping at the first
// line that does not fit. Replaces any previous content. The entry after
// the last title line gets the last line's offset + 1 (1 when none was
// taken); `current` and `first` end at 0 and `last` is the number of lines.
void CopyTitleLines(const LineTable* lines, const TextBuffer* text, FileOffset selStart,
                    FileOffset selEnd, LineTable* title, TextBuffer* titleText);
