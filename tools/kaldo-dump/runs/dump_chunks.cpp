// Chunks of the file laid out on two threads at once and written in order,
// each by the thread that laid it out. No line is split by a reader's own
// limits, so the lines a reader started where a line surely begins hands out
// are the lines a reader that came from further back hands out there: a
// chunk is laid out by a reader of its own, from the first line that begins
// in it to the first that begins in the next. Hex Dump and Raw Text lines
// take a fixed number of bytes; a Text chunk begins after a line end.
#include <atomic>
#include <memory>
#include <new>
#include <thread>

#include "tools/kaldo-dump/runs/dump_runs.h"
#include "tools/kaldo-dump/runs/dump_write.h"
#include "tools/kaldo-dump/runs/progress.h"
#include "viewer/engine/line_end_scan.h"
#include "viewer/engine/unicode.h"

namespace {

constexpr int kWorkers = 2;

struct ChunkWork {
    FileOffset start;
    FileOffset bytes;      // per chunk, before a Text chunk moves on to a line start
    FileOffset lineBytes;  // a Hex Dump or Raw Text line's; 0 in Text
    FileOffset limit;      // the file's length when the dump began
    ViewedFile file;
    Layout layout;
    std::atomic<std::int64_t> taken{0};  // the next chunk a worker takes
    // Chunks written: chunk k writes when k are. Stopped once the last chunk
    // was written or a write failed.
    Progress written;
    DumpEnd end;  // set by the chunk that stops the work, before it does
};

// Where chunk k's first line begins: at the start of its bytes in Hex Dump
// and Raw Text; in Text at the first line start among them, or none (the
// chunk is then empty: a line that began before it runs through it), which
// gives the next chunk's first byte. The limit past the file's end. False
// when the file could not be read.
bool ChunkFirstLine(ChunkWork* work, std::int64_t k, unsigned char* buffer, FileOffset* at) {
    if (k > (work->limit - work->start) / work->bytes) {
        *at = work->limit;
        return true;
    }
    const FileOffset nominal = work->start + k * work->bytes;
    if (k == 0 || work->lineBytes > 0) {
        *at = nominal < work->limit ? nominal : work->limit;
        return true;
    }
    ViewedFile file = work->file;
    StatusWord status = 0;
    *at = NextLineStart(&file, nominal, nominal + work->bytes, work->limit, work->layout.flags,
                        buffer, kReadBlockSize, &status);
    return !(status & ST_ERROR);
}

// Whether chunk k's lines end at x, the end of a line at or after the next
// chunk's first byte: where the next chunk's first line begins, the first
// line start that comes after a line end (in Text), or the end of the dump.
bool EndsChunk(ChunkWork* work, std::int64_t k, FileOffset x, unsigned char* buffer) {
    if (x < work->start + (k + 1) * work->bytes) return false;
    if (x >= work->limit || work->lineBytes > 0) return true;
    ViewedFile file = work->file;
    StatusWord status = 0;
    return NextLineStart(&file, x, x + 1, work->limit, work->layout.flags, buffer, kReadBlockSize,
                         &status) == x;
}

// A chunk that a long line makes long is written as it is laid out, once
// its turn has come, rather than held whole.
constexpr size_t kHeldBytes = size_t{1} << 22;

// Lays out chunk k into `out`, writing what it holds on the way when it
// grows long; returns how its reader ended (stop None: every line of the
// chunk was laid out) or the write that failed.
DumpEnd FormatChunk(ChunkWork* work, std::int64_t k, Utf8Lines* out, unsigned char* buffer,
                    int fd) {
    DumpEnd end;
    end.started = k > 0;  // the file was read before this chunk
    out->Clear();
    FileOffset from = 0;
    if (!ChunkFirstLine(work, k, buffer, &from)) {
        end.stop = ReaderStop::ReadFailed;
        end.next = work->start + k * work->bytes;
        return end;
    }
    if (from >= work->limit) {
        end.stop = ReaderStop::EndOfFile;
        end.next = from;
        return end;
    }
    // A line that began in an earlier chunk runs through this one.
    const FileOffset next = work->start + (k + 1) * work->bytes;
    if (k > 0 && work->lineBytes == 0 && from >= next) return end;
    // A chunk is read at once; in Text, with a block more for a line that
    // runs past it (Hex Dump and Raw Text chunks end with a line).
    const FileOffset read = next - from + (work->lineBytes > 0 ? 0 : kReadBlockSize);
    LineReader reader(&work->file, &work->layout, from,
                      static_cast<std::int32_t>(read < (1 << 24) ? read : (1 << 24)), work->limit);
    ReadLine line;
    while (reader.Next(&line)) {
        out->Line(line.text, static_cast<size_t>(line.length));
        if (EndsChunk(work, k, line.end, buffer)) return end;
        if (out->size() >= kHeldBytes) {
            if (!work->written.WaitFor(k)) return end;
            end.writeError = WriteAll(fd, out->data(), out->size());
            out->Clear();
            if (end.writeError != 0) return end;
        }
    }
    end.stop = reader.stop();
    end.status = reader.status();
    end.started = end.started || reader.started();
    end.next = reader.next();
    return end;
}

// A read that failed because the file was cut short while it was dumped
// ends the dump where the file now ends, as a reader does on a file that
// has shrunk between two reads.
void EndAtShrunkEnd(ChunkWork* work, DumpEnd* end) {
    ViewedFile file = work->file;
    unsigned char none = 0;
    const FileBlock request{&none, 0, 0};
    FileBlock measured{};
    file.offset = 0;
    if (!(ReadBlock(&file, &request, &measured) & ST_ERROR) && file.length < work->limit) {
        end->stop = ReaderStop::EndOfFile;
        end->next = file.length;
    }
}

// Takes chunks in turn, lays each out, and writes it when the chunks before
// it have been written.
void Work(ChunkWork* work, int fd) {
    // Hex Dump's character column holds the bytes 0x80 to 0x9F, which take
    // three bytes of UTF-8, as often as any others: the vector widening of
    // the rest gains nothing there.
    Utf8Lines out(LinesAreUtf8(work->layout.formatter, work->layout.flags),
                  work->layout.formatter == FormatHex ? AnsiToUtf8Plain : AnsiToUtf8);
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kReadBlockSize]);
    for (;;) {
        if (work->written.stopped()) return;
        const std::int64_t k = work->taken++;
        DumpEnd end;
        if (buffer) {
            end = FormatChunk(work, k, &out, buffer.get(), fd);
        } else {
            end.stop = ReaderStop::NoMemory;
            out.Clear();
        }
        if (end.stop == ReaderStop::ReadFailed) EndAtShrunkEnd(work, &end);
        if (!work->written.WaitFor(k)) return;
        if (end.writeError == 0) end.writeError = WriteAll(fd, out.data(), out.size());
        if (end.writeError != 0 || end.stop != ReaderStop::None) {
            work->end = end;
            work->written.Stop();
        } else {
            work->written.Reach(k + 1);
        }
    }
}

}  // namespace

bool DumpsInChunks(const Layout* layout, FileOffset fileLength) {
    return layout->formatter == FormatText || FixedLineBytes(layout, fileLength) > 0;
}

DumpEnd DumpInChunks(const ViewedFile* file, const Layout* layout, FileOffset start, int fd,
                     FileOffset chunkBytes) {
    std::unique_ptr<ChunkWork> work(new ChunkWork);
    work->file = *file;
    work->layout = *layout;
    work->start = start < 0 ? 0 : start;
    // The dump goes to the length the file has now.
    unsigned char none = 0;
    const FileBlock request{&none, 0, 0};
    FileBlock measured{};
    work->file.offset = 0;
    if (ReadBlock(&work->file, &request, &measured) & ST_ERROR) {
        DumpEnd end;
        end.stop = ReaderStop::ReadFailed;
        end.next = work->start;
        return end;
    }
    work->limit = work->file.length;
    work->lineBytes = FixedLineBytes(layout, work->limit);
    if (work->lineBytes > 0) {
        // As many whole lines as four read blocks hold: fewer readers to set
        // up than one block each, while a Hex Dump chunk's text, several
        // times its bytes, still stays in its processor's cache until it is
        // written (measured: 4 blocks took two thirds of the time of 1 and
        // of 16).
        const FileOffset lines = 4 * kReadBlockSize / work->lineBytes;
        work->bytes = work->lineBytes * (lines > 0 ? lines : 1);
    } else {
        work->bytes = chunkBytes > 0 ? chunkBytes : kTextChunkBytes;
    }
    std::thread workers[kWorkers];
    for (std::thread& w : workers) w = std::thread(Work, work.get(), fd);
    for (std::thread& w : workers) w.join();
    return work->end;
}
