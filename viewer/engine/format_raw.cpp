// The Raw Text format: lines of exactly `width` bytes with no regard to line
// ends; every byte, line ends and tabs included, is drawn through the
// translation table. Lines are counted from where formatting starts.
#include <cstring>

#include "byte_runs.h"
#include "engine.h"
#include "text_rules.h"

namespace {

void FormatForward(const FileBlock* block, LineCursor* lines, TextBuffer* text,
                   FileOffset offset, std::int32_t width, const unsigned char* table) {
    const byteruns::TableShape shape = byteruns::ShapeOf(table);
    const unsigned char* data = block->data;
    const std::int32_t size = block->size;
    const std::int32_t capacity = text->capacity;
    std::int32_t pos = block->anchor;
    std::int32_t used = text->used;
    std::int32_t slot = lines->index;
    if (pos >= 0) {
        while (slot < lines->capacity - 1 && pos < size && used < capacity) {
            std::int32_t n = size - pos;
            if (n > width) n = width;
            if (n > capacity - used) n = capacity - used;
            LineEntry* entry = &lines->entries[slot];
            entry->offset = offset;
            entry->textOffset = used;
            entry->length = n;
            entry->flags = 0;
            byteruns::Translate(text->data + used, data + pos, n, shape);
            used += n;
            pos += n;
            offset += n;
            ++slot;
        }
    }
    WriteTerminator(lines, slot, offset);
    text->used = used;
}

void FormatBackward(const FileBlock* block, LineCursor* lines, TextBuffer* text,
                    FileOffset offset, std::int32_t width, const unsigned char* table) {
    std::int64_t pos = block->anchor;
    if (pos < 1 || pos > block->size) return;  // nothing before it, or past a shrunk end
    const std::int32_t capacity = text->capacity;
    std::int32_t used = text->used;
    std::int32_t index = lines->index;
    while (index > 0 && used < capacity) {
        pos -= width;
        offset -= width;
        // Bytes of the file that lie before the block cannot be shown; only
        // places before the file's start are drawn as spaces.
        if (pos < 0 && (offset >= 0 || pos < offset)) break;
        // Only a whole line is kept: one cut short by the text room would
        // leave its bytes shown nowhere.
        if (capacity - used < width) break;
        --index;
        LineEntry* entry = &lines->entries[index];
        entry->offset = offset < 0 ? 0 : offset;
        entry->textOffset = used;
        entry->length = width;
        entry->flags = 0;
        unsigned char* out = text->data + used;
        std::int32_t blank = pos < 0 ? static_cast<std::int32_t>(-pos) : 0;
        std::memset(out, ' ', static_cast<size_t>(blank));
        const unsigned char* in = block->data + (pos + blank);
        for (std::int32_t i = blank; i < width; ++i) out[i] = table[in[i - blank]];
        used += width;
        if (offset <= 0) break;
    }
    lines->index = index;
    text->used = used;
}

}  // namespace

StatusWord FormatRaw(const FileBlock* block, LineCursor* lines, TextBuffer* text,
                     const FormatRequest* request) {
    const unsigned char* table = GetTranslationTable(request->flags);
    const std::int32_t width = textrules::LayoutWidth(request->width);
    if (request->direction == FMT_BACKWARD)
        FormatBackward(block, lines, text, request->offset, width, table);
    else
        FormatForward(block, lines, text, request->offset, width, table);
    return 0;
}
