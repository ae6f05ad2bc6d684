// The two ways kaldo-dump's user mode runs, both on two threads and both
// printing exactly the lines one forward line reader hands out, in order:
// batches made on the caller's thread and written by another, or (for the
// formats whose every batch takes the same number of bytes) chunks of the
// file formatted on two threads at once and written in order.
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

// The bytes every full batch of `layout` takes in a file of `fileLength`
// bytes (Hex Dump's labels grow with it), or 0 when they may differ from
// batch to batch (Text) or no line can be laid out.
FileOffset FixedBatchTake(const Layout* layout, FileOffset fileLength);

// Lines from `start` to the end of the file, to `fd`, in chunks of whole
// batches of `batchTake` bytes (FixedBatchTake of the layout).
DumpEnd DumpInChunks(const ViewedFile* file, const Layout* layout, FileOffset start,
                     FileOffset batchTake, int fd);

// Whether DumpTextInSegments lays `layout` out: Text in a one-byte code.
bool TextInSegments(const Layout* layout);

// Lines from `start` to the end of the file, to `fd`, for a layout that
// TextInSegments takes: segments of `segmentBytes` laid out on two threads
// at once, the batches' cuts laid out again in order. The file is dumped up
// to the length it had at the start.
constexpr FileOffset kTextSegmentBytes = FileOffset{1} << 20;
DumpEnd DumpTextInSegments(const ViewedFile* file, const Layout* layout, FileOffset start, int fd,
                           FileOffset segmentBytes = kTextSegmentBytes);
