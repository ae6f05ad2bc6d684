// The two ways kaldo-dump's user mode runs, both on two threads and both
// printing exactly the lines one forward line reader hands out, in order:
// batches made on the caller's thread and written by another, or chunks of
// the file laid out on two threads at once and written in order.
#pragma once

#include <cstdint>

#include "viewer/engine/line_reader.h"

// How a dump ended: the reader's stop and what went with it, and the first
// write that failed.
struct DumpEnd {
    ReaderStop stop = ReaderStop::None;
    StatusWord status = 0;
    bool started = false;  // a block of the file was read
    FileOffset next = 0;   // where the reader would have gone on
    int writeError = 0;    // errno of the failed write; 0 when none failed
};

// Lines from `start`, at most `count` of them (-1: to the end), to `fd`.
DumpEnd DumpInBatches(const ViewedFile* file, const Layout* layout, FileOffset start,
                      std::int64_t count, int fd);

// Whether DumpInChunks lays `layout` out in a file of `fileLength` bytes:
// Text, and the Hex Dump and Raw Text layouts whose lines fit a batch (Hex
// Dump's labels grow with the file).
bool DumpsInChunks(const Layout* layout, FileOffset fileLength);

// Lines from `start` to the end of the file as long as it was when the dump
// began, to `fd`, in chunks laid out on two threads at once and written in
// order. A Text chunk is `chunkBytes` long (0: kTextChunkBytes) up to the
// next line start; a Hex Dump or Raw Text chunk, the whole lines four
// read blocks hold.
constexpr FileOffset kTextChunkBytes = FileOffset{1} << 20;
DumpEnd DumpInChunks(const ViewedFile* file, const Layout* layout, FileOffset start, int fd,
                     FileOffset chunkBytes = 0);
