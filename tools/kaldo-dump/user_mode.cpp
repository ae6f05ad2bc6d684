// The user mode: display lines from --offset to the end (or --count lines),
// read forward in batches as the clipboard copy and the print loop read
// them, formatted and written on two threads.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/kaldo-dump/runs/dump_runs.h"
#include "tools/kaldo-dump/modes.h"
#include "viewer/engine/file_io.h"

namespace {

// The file's length as it is now; 0 when it cannot be opened (the reader
// then tells why).
FileOffset LengthOf(const char* path) {
    ReadOnlyFile f;
    FileOffset size = 0;
    if (!f.Open(path) || !f.Size(&size) || size < 0) return 0;
    return size;
}

}  // namespace

int RunUserMode(const DumpOptions& o) {
    ViewedFile file{};
    std::strncpy(file.path, o.file.c_str(), sizeof file.path - 1);
    const Layout layout = DumpLayout(o);
    const DumpEnd end = o.count < 0 && DumpsInChunks(&layout, LengthOf(file.path))
                            ? DumpInChunks(&file, &layout, o.offset, 1)
                            : DumpInBatches(&file, &layout, o.offset, o.count, 1);
    if (end.writeError != 0) {
        // A reader that went away (a closed pipe) is no error to report.
        if (end.writeError != EPIPE)
            std::fprintf(stderr, "kaldo-dump: write error: %s\n", std::strerror(end.writeError));
        return 1;
    }
    switch (end.stop) {
    case ReaderStop::None:
    case ReaderStop::EndOfFile:
        return 0;
    case ReaderStop::NoMemory:
        std::fprintf(stderr, "kaldo-dump: out of memory\n");
        return 1;
    case ReaderStop::ReadFailed:
        std::fprintf(stderr, end.started ? "kaldo-dump: read error in %s\n"
                                         : "kaldo-dump: cannot read %s\n",
                     o.file.c_str());
        return end.started ? 1 : 2;
    case ReaderStop::FormatFailed:
        std::fprintf(stderr, "kaldo-dump: cannot lay out a line at width %d (status 0x%X)\n",
                     o.width, end.status);
        return 2;
    case ReaderStop::Stalled:
        std::fprintf(stderr, "kaldo-dump: formatting stalled at offset %lld\n",
                     static_cast<long long>(end.next));
        return 1;
    }
    return 1;
}
