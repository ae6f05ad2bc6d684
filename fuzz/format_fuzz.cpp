// The three formatters on any block, both directions, with every flag,
// width, tab length, anchor, slot and text room a caller can pass. The
// buffers are exactly as large as the call says, so the sanitizer sees any
// access outside them; the results must keep the formatter contract. The
// columns a range takes on each line laid out forward stay inside it.
#include <memory>

#include "fuzz_input.h"
#include "viewer/engine/engine.h"
#include "viewer/engine/match_columns.h"
#include "viewer/engine/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    // The draws below eat the input in order, so moving, adding or resizing one changes what every
    // saved input means.
    const int format = static_cast<int>(in.Range(0, kFormatCount - 1));
    const std::int32_t direction = in.Bit() ? FMT_BACKWARD : FMT_FORWARD;
    // The display bits and the Unicode code field (0x400, 0x800); the bit
    // that is never set (0x04) stands for EBCDIC's line ends.
    std::uint32_t flags = static_cast<std::uint32_t>(in.Range(0, 0x1FF)) |
                          (static_cast<std::uint32_t>(in.Range(0, 3)) << 10);
    if (flags & 0x04) flags = (flags & ~0x04u) | DF_EBCDIC_LINE_ENDS;
    // Zero and negative widths are drawn on purpose: the formatters have to cope with them too.
    const std::int32_t width = static_cast<std::int32_t>(in.Range(-2, 300));
    const std::int32_t tab = static_cast<std::int32_t>(in.Range(1, 255));
    const std::int32_t capacity = static_cast<std::int32_t>(in.Range(1, 64));
    const std::int32_t textCapacity = static_cast<std::int32_t>(in.Range(0, 2000));
    // The text room may start partly filled, as if earlier lines lay in it; new lines must go
    // behind these bytes.
    const std::int32_t used = static_cast<std::int32_t>(in.Range(0, textCapacity));
    const std::int32_t slot = static_cast<std::int32_t>(in.Range(0, capacity - 1));
    const std::int32_t anchorPick = static_cast<std::int32_t>(in.Range(0, 4100));
    const FileOffset offset = in.Range(0, INT64_C(1) << 40);
    const bool fileGoesOn = in.Bit();
    const std::string bytes = in.Rest();

    const std::int32_t blockSize = static_cast<std::int32_t>(bytes.size());
    // Anchors before, inside and past the block.
    const std::int32_t anchor = anchorPick - 3;
    std::unique_ptr<unsigned char[]> block(new unsigned char[bytes.size() + 1]);
    for (std::size_t i = 0; i < bytes.size(); ++i) block[i] = static_cast<unsigned char>(bytes[i]);
    std::unique_ptr<LineEntry[]> entries(new LineEntry[capacity]);
    // A length of -7 is neither a line's length nor the terminator's -1, so an entry the formatter
    // skipped fails the checks below.
    for (std::int32_t k = 0; k < capacity; ++k) entries[k] = LineEntry{-7, -7, -7, 0xFEED};
    std::unique_ptr<unsigned char[]> text(new unsigned char[textCapacity > 0 ? textCapacity : 1]);

    const FileBlock b{block.get(), blockSize, anchor};
    LineCursor cursor{entries.get(), capacity, slot};
    TextBuffer room{text.get(), textCapacity, used};
    // The offset belongs to the anchor, so the block starts at offset - anchor. With offset 1000,
    // anchor 10 and 50 bytes, the file ends at 1040, or at 1140 when it goes on. A negative anchor
    // counts as 0 here.
    const FileOffset fileLength =
        offset - (anchor < 0 ? 0 : anchor) + blockSize + (fileGoesOn ? 100 : 0);
    const FormatRequest request{offset, direction, flags, width, tab, fileLength};
    const StatusWord status = kFormatters[format](&b, &cursor, &room, &request);

    if (room.used < used || room.used > textCapacity) FuzzFail("used", room.used, textCapacity);
    // A failed call has to leave the cursor and the used count as they were, so there are no lines
    // to check after it.
    if (status & ST_ERROR) {
        if (format != 1) FuzzFail("only Hex Dump may fail", format);
        if (cursor.index != slot || room.used != used) FuzzFail("a failed call moved on");
        return 0;
    }
    std::int32_t from = slot, to = slot;
    if (direction == FMT_FORWARD) {
        if (cursor.index < slot || cursor.index > capacity - 1) FuzzFail("forward index", cursor.index);
        if (entries[cursor.index].length != -1) FuzzFail("no terminator");
        to = cursor.index;
    } else {
        if (cursor.index < 0 || cursor.index > slot) FuzzFail("backward index", cursor.index);
        from = cursor.index;
    }
    if (anchor < 0 && from != to) FuzzFail("lines from before the block");
    for (std::int32_t k = from; k < to; ++k) {
        const LineEntry& e = entries[k];
        if (e.length < 0 || e.textOffset < used || e.textOffset + e.length > room.used)
            FuzzFail("line text outside the room", k, e.textOffset);
        // Going backward, the last line's successor is the slot itself, which was given no real
        // offset here, so -1 leaves that end unchecked.
        const FileOffset end = k + 1 < to || direction == FMT_FORWARD ? entries[k + 1].offset
                                                                       : FileOffset{-1};
        if (end >= 0 && format == 0 && e.offset >= end) FuzzFail("Text offsets do not rise", k);
    }
    // Only forward does each line have a successor whose offset marks its end, and only an anchor
    // inside the block lets file offsets be turned into block indexes.
    if (direction == FMT_FORWARD && anchor >= 0 && anchor <= blockSize) {
        const Layout layout{kFormatters[format], flags, width, tab};
        const FileOffset blockStart = offset - anchor;
        for (std::int32_t k = from; k < to; ++k) {
            const LineEntry& e = entries[k];
            const unsigned char* shownText = text.get() + e.textOffset;
            const ShownLine line{&e, entries[k + 1].offset, shownText};
            const FileOffset start = e.offset + k % 3 - 1;
            const FileOffset stop = start + 1 + (k * 7) % 40;
            const FileOffset at = e.offset - blockStart;
            if (at < 0 || at > blockSize) continue;
            std::int32_t n = MatchBytesWanted(&layout, line, stop);
            // The bytes wanted may reach past the block, so they are cut to what is left: at most
            // 10 from index 90 of 100. At the block's very end none remain.
            if (n > blockSize - at) n = static_cast<std::int32_t>(blockSize - at);
            ColumnRuns runs;
            MatchColumns(&layout, fileLength, line, block.get() + at, n, start, stop, &runs);
            // UTF-8 lines are measured in columns, since a character may take several bytes; in
            // the others each byte is one column.
            const std::int32_t shown =
                LinesAreUtf8(layout.formatter, flags) ? TextColumns(shownText, e.length) : e.length;
            std::int32_t last = 0;
            for (std::int32_t r = 0; r < runs.count; ++r) {
                // Runs must be non-empty, in rising order and free of overlap, though one may
                // begin where the last ended. Starting last at 0 also catches a negative begin.
                if (runs.runs[r].begin < last || runs.runs[r].begin >= runs.runs[r].end ||
                    runs.runs[r].end > shown)
                    FuzzFail("match columns outside the line", k, runs.runs[r].begin);
                last = runs.runs[r].end;
            }
        }
    }
    return 0;
}
