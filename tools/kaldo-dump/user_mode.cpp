// The user mode: display lines from --offset to the end (or --count lines),
// formatted forward in batches as the clipboard copy and the print loop do.
#include <cstdio>
#include <cstring>
#include <vector>

#include "modes.h"
#include "output.h"
#include "viewer/engine/engine.h"

int RunUserMode(const DumpOptions& o) {
    ViewedFile file{};
    std::strncpy(file.path, o.file.c_str(), sizeof file.path - 1);
    std::vector<unsigned char> block(kReadBlockSize);
    std::vector<LineEntry> entries(kLineEntries);
    std::vector<unsigned char> text(kTextBytes);
    const Formatter formatter = kFormatters[o.format];
    const std::uint32_t flags = DumpFlags(o);
    Output out;

    // The first read tells the length (and whether the file can be read).
    FileOffset next = o.offset < 0 ? 0 : o.offset;
    std::int64_t left = o.count;
    for (bool first = true;; first = false) {
        if (!first && next >= file.length) break;
        if (left == 0) break;
        file.offset = next;
        FileBlock request{block.data(), kReadBlockSize, 0};
        FileBlock result{};
        StatusWord rs = ReadBlock(&file, &request, &result);
        if (rs & ST_ERROR) {
            out.Flush();
            std::fprintf(stderr, first ? "kaldo-dump: cannot read %s\n"
                                       : "kaldo-dump: read error in %s\n", o.file.c_str());
            return first ? 2 : 1;
        }
        if (next >= file.length) break;
        LineCursor cursor{entries.data(), kLineEntries, 0};
        TextBuffer buffer{text.data(), kTextBytes, 0};
        StatusWord fs = formatter(&result, &cursor, &buffer, next, FMT_FORWARD, flags, o.width);
        if (fs & ST_ERROR) {
            out.Flush();
            std::fprintf(stderr, "kaldo-dump: cannot lay out a line at width %d (status 0x%X)\n",
                         o.width, fs);
            return 2;
        }
        for (int k = 0; k < cursor.index && left != 0; ++k) {
            const LineEntry& e = entries[k];
            out.Ansi(text.data() + e.textOffset, static_cast<size_t>(e.length));
            out.Raw("\n", 1);
            if (left > 0) --left;
        }
        FileOffset after = entries[cursor.index].offset;
        if (after <= next) {  // no progress: nothing more can be laid out
            out.Flush();
            std::fprintf(stderr, "kaldo-dump: formatting stalled at offset %lld\n",
                         static_cast<long long>(next));
            return 1;
        }
        next = after;
    }
    return out.Flush() ? 0 : 1;
}
