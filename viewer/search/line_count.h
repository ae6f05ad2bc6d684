// Finding line N of a file for Go To: line ends counted from the start with
// the Text format's rule (CR, LF, CR LF and LF CR each end one line), in one
// sequential pass that tests 16 bytes at a time. Portable.
#pragma once

#include <cstdint>

#include "viewer/search/watched.h"

// Where a pass over several buffers stands.
struct LineEndState {
    std::int64_t ends;    // line ends seen so far
    unsigned char open;   // the last byte seen when it was a CR or LF that a
                          // different one right after would join; else 0
};

// Counts the line ends of data[0, size) into `state` until it has `want`.
// Returns the index just past the byte that made the count reach `want`
// (the line end may still be joined by the next byte), or -1 when the
// buffer ended first.
std::int32_t CountLineEnds(const unsigned char* data, std::int32_t size, LineEndState* state,
                           std::int64_t want);

// The offset where line `line` (1 for the first) starts, reading the file
// from 0 to file->length in chunks of `chunkSize`. SR_NOT_FOUND when the
// file has fewer lines; *lines then holds how many it has (a last line
// without its line end counts). Other results as ScanFile's.
FileOffset FindLineStart(const ViewedFile* file, std::int64_t line, std::int64_t* lines,
                         std::int32_t chunkSize, ScanProgress progress, void* context);
