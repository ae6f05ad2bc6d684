// Chunks of whole batches formatted on two threads at once and written in
// order, each by the thread that laid it out. Every full batch of Hex Dump and Raw Text
// takes the same number of bytes, and a reader started at a batch's first
// byte lays out the very lines a reader that came from further back does;
// so chunk k, started at start + k * chunk bytes, holds the lines a single
// reader would hand out there.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "dump_runs.h"
#include "dump_write.h"
#include "viewer/engine/unicode.h"

namespace {

constexpr int kWorkers = 2;
// As many whole batches as one read block holds: a chunk is read once, and
// its text stays in its processor's cache until it is written.

struct ChunkWork {
    FileOffset start;
    FileOffset bytes;  // per chunk
    ViewedFile file;
    Layout layout;
    std::mutex lock;
    std::condition_variable changed;
    std::int64_t taken = 0;    // the next chunk a worker takes
    std::int64_t written = 0;  // chunks written: chunk `written` may write next
    bool quit = false;         // the last chunk was written, or a write failed
    DumpEnd end;               // set with quit
};

// Lays out chunk k into `out`; returns how its reader ended (stop None:
// every line of the chunk was laid out).
DumpEnd FormatChunk(ChunkWork* work, std::int64_t k, Utf8Lines* out) {
    DumpEnd end;
    end.started = k > 0;  // the file was read before this chunk
    out->Clear();
    if (k > (INT64_MAX - work->start) / work->bytes - 1) {  // beyond any file
        end.stop = ReaderStop::EndOfFile;
        return end;
    }
    const FileOffset from = work->start + k * work->bytes;
    const FileOffset to = from + work->bytes;
    LineReader reader(&work->file, &work->layout, from);
    ReadLine line;
    while (reader.Next(&line)) {
        out->Line(line.text, static_cast<size_t>(line.length));
        if (line.end >= to) return end;
    }
    end.stop = reader.stop();
    end.status = reader.status();
    end.started = end.started || reader.started();
    end.next = reader.next();
    return end;
}

// Takes chunks in turn, lays each out, and writes it when the chunks before
// it have been written.
void Work(ChunkWork* work, int fd) {
    // Hex Dump's character column holds the bytes 0x80 to 0x9F, which take
    // three bytes of UTF-8, as often as any others: the vector widening of
    // the rest gains nothing there.
    Utf8Lines out(LinesAreUtf8(work->layout.formatter, work->layout.flags),
                  work->layout.formatter == FormatHex ? AnsiToUtf8Plain : AnsiToUtf8);
    for (;;) {
        std::int64_t k;
        {
            std::lock_guard<std::mutex> hold(work->lock);
            if (work->quit) return;
            k = work->taken++;
        }
        DumpEnd end = FormatChunk(work, k, &out);
        {
            std::unique_lock<std::mutex> hold(work->lock);
            work->changed.wait(hold, [&] { return work->written == k || work->quit; });
            if (work->quit) return;
        }
        end.writeError = WriteAll(fd, out.data(), out.size());
        std::lock_guard<std::mutex> hold(work->lock);
        work->written = k + 1;
        if (end.writeError != 0 || end.stop != ReaderStop::None) {
            work->quit = true;
            work->end = end;
        }
        work->changed.notify_all();
    }
}

}  // namespace

FileOffset FixedBatchTake(const Layout* layout, FileOffset fileLength) {
    if (layout->formatter == FormatText) return 0;
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[kReadBlockSize]());
    std::unique_ptr<LineEntry[]> entries(new LineEntry[kLineEntries]);
    std::unique_ptr<unsigned char[]> text(new unsigned char[kTextBytes]);
    const FileBlock block{bytes.get(), kReadBlockSize, 0};
    LineCursor cursor{entries.get(), kLineEntries, 0};
    TextBuffer room{text.get(), kTextBytes, 0};
    const FormatRequest request{0, FMT_FORWARD, layout->flags, layout->width, layout->tabLength,
                                fileLength};
    if (layout->formatter(&block, &cursor, &room, &request) & ST_ERROR) return 0;
    return entries[cursor.index].offset;
}

DumpEnd DumpInChunks(const ViewedFile* file, const Layout* layout, FileOffset start,
                     FileOffset batchTake, int fd) {
    std::unique_ptr<ChunkWork> work(new ChunkWork);
    work->start = start;
    work->bytes = batchTake * (kReadBlockSize / batchTake);
    work->file = *file;
    work->layout = *layout;
    std::thread workers[kWorkers];
    for (std::thread& w : workers) w = std::thread(Work, work.get(), fd);
    for (std::thread& w : workers) w.join();
    return work->end;
}
