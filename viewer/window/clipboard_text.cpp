/*
 * Formats a range of the file into CR LF ended lines in the caller's buffer. Each round reads a
 * block, has the request's formatter split it into line entries, and copies those lines out; the
 * next round starts at the offset in the entry after the last line. A read or format error ends
 * the loop but keeps the text gathered so far, with its length.
 */
#include "viewer/window/clipboard_text.h"

#include <cstring>
#include <memory>
#include <new>

CopyOutcome ComposeClipboardText(const CopyRequest* request, char* out, std::int32_t size,
                                 std::int32_t* length) {
    *length = 0;
    if (size >= 1) out[0] = '\0';
    // A copy, so moving its offset for each read leaves the caller's file position alone.
    ViewedFile file = *request->file;
    FileOffset start = request->start;
    if (start >= file.length) return CopyOutcome::NothingToCopy;
    if (start < 0) start = 0;
    FileOffset end = request->end < 0 ? file.length : request->end;
    // An empty or reversed range still yields the line at start.
    if (end < start + 1) end = start + 1;
    // Room for at least one character, CR LF and the zero byte.
    if (size < 4) return CopyOutcome::Done;

    std::unique_ptr<LineEntry[]> entries(new (std::nothrow) LineEntry[kLineEntries]());
    std::unique_ptr<unsigned char[]> text(new (std::nothrow) unsigned char[kTextBytes]);
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kReadBlockSize]);
    if (!entries || !text || !buffer) return CopyOutcome::NoMemory;

    const std::int32_t width =
        (request->flags & DF_FIXED_LENGTH) ? request->lineLength : request->width;
    CopyOutcome outcome = CopyOutcome::Done;
    // With count still 0, the first round takes its read offset from this entry.
    entries[0].offset = start;
    std::int32_t t = 0;
    std::int32_t next = 0, count = 0;
    for (;;) {
        if (next >= count) {
            file.offset = entries[count].offset;
            if (file.offset >= file.length) break;
            FileBlock ask{buffer.get(), kReadBlockSize, 0};
            FileBlock block{};
            if (ReadBlock(&file, &ask, &block) & ST_ERROR) {
                outcome = CopyOutcome::ReadError;
                break;
            }
            LineCursor cursor{entries.get(), kLineEntries, 0};
            TextBuffer room{text.get(), kTextBytes, 0};
            if (request->formatter(&block, &cursor, &room, file.offset, FMT_FORWARD,
                                   request->flags, width) &
                ST_ERROR) {
                outcome = CopyOutcome::FormatError;
                break;
            }
            next = 0;
            count = cursor.index;
            // A batch without lines would be read again forever.
            if (count <= 0) break;
        }
        const LineEntry& line = entries[next++];
        // Three bytes stay reserved for CR, LF and NUL: with size 10 and t 0, at most 7 characters
        // are copied, and t ends at 9, where the NUL goes.
        std::int32_t n = size - t - 3;
        if (n > line.length) n = line.length;
        if (n > 0) {
            std::memcpy(out + t, text.get() + line.textOffset, static_cast<size_t>(n));
            t += n;
        }
        out[t] = '\r';
        out[t + 1] = '\n';
        out[t + 2] = '\0';
        t += 2;
        // Stops when not even one character plus its line end would fit, or when the next line
        // starts at or past end.
        if (t >= size - 3 || entries[next].offset >= end) break;
    }
    out[t] = '\0';
    *length = t;
    return outcome;
}
