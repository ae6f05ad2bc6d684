/*
 * Formats the requested range through a LineReader and packs the lines into the caller's block.
 * The start is clamped into the file and the end pushed past it; then each line is copied, ended
 * and recorded in kept until the range, the block or the reader runs out.
 */
#include "viewer/window/rules/clipboard_text.h"

#include <cstring>

#include "viewer/engine/line_reader.h"

CopyOutcome ComposeClipboardText(const CopyRequest* request, char* out, std::int32_t size,
                                 std::int32_t* length, CopyKept* kept) {
    *length = 0;
    if (size >= 1) out[0] = '\0';
    CopyKept none;
    if (kept == nullptr) kept = &none;
    *kept = CopyKept{false, 0, request->start, request->start, false};
    ViewedFile file = *request->file;
    FileOffset start = request->start;
    if (start >= file.length) return CopyOutcome::NothingToCopy;
    if (start < 0) start = 0;
    kept->start = kept->end = start;
    FileOffset end = request->end < 0 ? file.length : request->end;
    if (end < start + 1) end = start + 1;
    // Room for at least one character, CR LF and the zero byte.
    if (size < 4) return CopyOutcome::Done;

    Layout layout = request->layout;
    if (layout.flags & DF_FIXED_LENGTH) layout.width = request->lineLength;
    LineReader reader(&file, &layout, start);
    std::int32_t t = 0;
    ReadLine line;
    while (reader.Next(&line)) {
        // Three bytes stay back for CR, LF and zero: with size 10 and t 0, a 9-character line is
        // cut to 7.
        std::int32_t n = size - t - 3;
        if (n > line.length) n = line.length;
        if (n > 0) {
            std::memcpy(out + t, line.text, static_cast<size_t>(n));
            t += n;
        }
        out[t] = '\r';
        out[t + 1] = '\n';
        out[t + 2] = '\0';
        t += 2;
        if (n < line.length) {
            kept->partLine = kept->cut = true;
            break;
        }
        ++kept->lines;
        kept->end = line.end;
        // The line that reaches end is kept whole, even when the range stops inside it.
        if (line.end >= end) break;
        if (t >= size - 3) {
            kept->cut = true;
            break;
        }
    }
    out[t] = '\0';
    *length = t;
    // A failure ends the loop just as the end of the file does, so the reader is asked which it
    // was.
    switch (reader.stop()) {
    case ReaderStop::NoMemory: return CopyOutcome::NoMemory;
    case ReaderStop::ReadFailed: return CopyOutcome::ReadError;
    case ReaderStop::FormatFailed: return CopyOutcome::FormatError;
    default: return CopyOutcome::Done;
    }
}
