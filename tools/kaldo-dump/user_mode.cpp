// The user mode: display lines from --offset to the end (or --count lines),
// read forward in batches as the clipboard copy and the print loop read them.
#include <cstdio>
#include <cstring>

#include "modes.h"
#include "output.h"
#include "viewer/engine/line_reader.h"

int RunUserMode(const DumpOptions& o) {
    ViewedFile file{};
    std::strncpy(file.path, o.file.c_str(), sizeof file.path - 1);
    const Layout layout = DumpLayout(o);
    LineReader reader(&file, &layout, o.offset);
    Output out;
    ReadLine line;
    for (std::int64_t left = o.count; left != 0 && reader.Next(&line);) {
        out.AnsiLine(line.text, static_cast<size_t>(line.length));
        if (left > 0) --left;
    }
    const bool flushed = out.Flush();
    switch (reader.stop()) {
    case ReaderStop::None:
    case ReaderStop::EndOfFile:
        return flushed ? 0 : 1;
    case ReaderStop::NoMemory:
        std::fprintf(stderr, "kaldo-dump: out of memory\n");
        return 1;
    case ReaderStop::ReadFailed:
        std::fprintf(stderr, reader.started() ? "kaldo-dump: read error in %s\n"
                                              : "kaldo-dump: cannot read %s\n",
                     o.file.c_str());
        return reader.started() ? 1 : 2;
    case ReaderStop::FormatFailed:
        std::fprintf(stderr, "kaldo-dump: cannot lay out a line at width %d (status 0x%X)\n",
                     o.width, reader.status());
        return 2;
    case ReaderStop::Stalled:
        std::fprintf(stderr, "kaldo-dump: formatting stalled at offset %lld\n",
                     static_cast<long long>(reader.next()));
        return 1;
    }
    return 1;
}
