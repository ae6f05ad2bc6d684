// The user mode: display lines from --offset to the end (or --count lines),
// formatted forward in batches as the clipboard copy and the print loop do.
#include <cstdio>
#include <cstring>
#include <vector>

#include "modes.h"
#include "output.h"
#include "viewer/engine/engine.h"

namespace {

// A block read for one batch serves the next batches too while they give the
// same lines as a fresh read would: always when the block runs to the end of
// the file; and in Hex Dump and Raw Text, whose batches all take the same
// number of bytes until the bytes run out, while the block holds as many
// bytes as the last batch took.
bool BlockServes(const FileBlock& block, FileOffset blockStart, FileOffset next,
                 FileOffset fileLength, int format, FileOffset lastTake) {
    const FileOffset blockEnd = blockStart + block.size;
    if (next < blockStart || next > blockEnd) return false;
    if (blockEnd == fileLength) return true;
    return format != 0 && lastTake > 0 && blockEnd - next >= lastTake;
}

}  // namespace

int RunUserMode(const DumpOptions& o) {
    ViewedFile file{};
    std::strncpy(file.path, o.file.c_str(), sizeof file.path - 1);
    std::vector<unsigned char> buffer(kReadBlockSize);
    std::vector<LineEntry> entries(kLineEntries);
    std::vector<unsigned char> text(kTextBytes);
    const Formatter formatter = kFormatters[o.format];
    const std::uint32_t flags = DumpFlags(o);
    Output out;

    // The first read tells the length (and whether the file can be read).
    FileOffset next = o.offset < 0 ? 0 : o.offset;
    std::int64_t left = o.count;
    FileBlock block{buffer.data(), 0, 0};
    FileOffset blockStart = 0;
    FileOffset lastTake = 0;
    for (bool first = true;; first = false) {
        if (!first && next >= file.length) break;
        if (left == 0) break;
        if (first || !BlockServes(block, blockStart, next, file.length, o.format, lastTake)) {
            file.offset = next;
            FileBlock request{buffer.data(), kReadBlockSize, 0};
            StatusWord rs = ReadBlock(&file, &request, &block);
            if (rs & ST_ERROR) {
                out.Flush();
                std::fprintf(stderr, first ? "kaldo-dump: cannot read %s\n"
                                           : "kaldo-dump: read error in %s\n", o.file.c_str());
                return first ? 2 : 1;
            }
            if (next >= file.length) break;
            blockStart = next - block.anchor;
        }
        block.anchor = static_cast<std::int32_t>(next - blockStart);
        LineCursor cursor{entries.data(), kLineEntries, 0};
        TextBuffer room{text.data(), kTextBytes, 0};
        StatusWord fs = formatter(&block, &cursor, &room, next, FMT_FORWARD, flags, o.width);
        if (fs & ST_ERROR) {
            out.Flush();
            std::fprintf(stderr, "kaldo-dump: cannot lay out a line at width %d (status 0x%X)\n",
                         o.width, fs);
            return 2;
        }
        for (int k = 0; k < cursor.index && left != 0; ++k) {
            const LineEntry& e = entries[k];
            out.AnsiLine(text.data() + e.textOffset, static_cast<size_t>(e.length));
            if (left > 0) --left;
        }
        FileOffset after = entries[cursor.index].offset;
        if (after <= next) {  // no progress: nothing more can be laid out
            out.Flush();
            std::fprintf(stderr, "kaldo-dump: formatting stalled at offset %lld\n",
                         static_cast<long long>(next));
            return 1;
        }
        lastTake = after - next;
        next = after;
    }
    return out.Flush() ? 0 : 1;
}
