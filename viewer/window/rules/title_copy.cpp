/*
 * Rebuilds the title table from the selected lines, copying each line's bytes into the title's own
 * buffer and pointing the new entry at that copy. One entry is always held back for the
 * terminator, and flags are cleared, so marks or other line states do not carry over.
 */
#include "viewer/window/rules/title_copy.h"

#include <cstring>

void CopyTitleLines(const LineTable* lines, const TextBuffer* text, FileOffset selStart,
                    FileOffset selEnd, LineTable* title, TextBuffer* titleText) {
    title->current = title->first = title->last = 0;
    titleText->used = 0;
    if (title->capacity < 1) return;
    LineEntry* out = title->entries;
    out[0] = LineEntry{};
    FileOffset lastOffset = 0;
    bool any = false;
    // The loop reads entry i + 1, up to `last` itself, so that index must lie inside the table.
    if (lines->entries != nullptr && lines->first >= 0 && lines->last < lines->capacity) {
        for (int i = lines->first; i < lines->last; ++i) {
            const LineEntry& line = lines->entries[i];
            if (!(line.offset < selEnd && lines->entries[i + 1].offset > selStart)) continue;
            const std::int32_t length = line.length < 0 ? 0 : line.length;
            if (title->last >= title->capacity - 1) break;
            // Taking a line needs more free bytes than its length: with 10 free, 9 fit and 10 do
            // not.
            if (titleText->capacity - titleText->used <= length) break;
            LineEntry& copy = out[title->last];
            copy.offset = line.offset;
            copy.textOffset = titleText->used;
            copy.length = length;
            copy.flags = 0;
            std::memcpy(titleText->data + titleText->used, text->data + line.textOffset,
                        static_cast<size_t>(length));
            titleText->used += length;
            lastOffset = line.offset;
            any = true;
            title->current = title->last;
            ++title->last;
        }
    }
    LineEntry& end = out[title->last];
    end = LineEntry{};
    // Keeps offsets rising at the end of the table: after a last line at 500 the terminator gets
    // 501, not that line's real end.
    end.offset = any ? lastOffset + 1 : 1;
    title->current = title->first;
}
