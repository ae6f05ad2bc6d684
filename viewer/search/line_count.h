// Finding line N of a file for Go To: line ends counted from the start with
// the Text format's rule (CR, LF, CR LF and LF CR each end one line; in
// EBCDIC its NL and LF too), in one sequential pass that tests 16 bytes at a
// time. Portable.
#pragma once

#include <cstdint>

#include "viewer/engine/text_rules.h"
#include "viewer/search/watched.h"

// Where a pass over several buffers stands.
struct LineEndState {
    std::int64_t ends;    // line ends seen so far
    unsigned char open;   // the last byte seen when it was a line end that
                          // one right after would join (PairsWith); else 0
};

// Counts the line ends of data[0, size) under `rule` into `state` until it
// has `want`.
// Returns the index just past the byte that made the count reach `want`
// (the line end may still be joined by the next byte), or -1 when the
// buffer ended first.
std::int32_t CountLineEnds(const unsigned char* data, std::int32_t size, LineEndState* state,
                           std::int64_t want, textrules::LineEndRule rule);

// The offset where line `line` (1 for the first) starts in the Text layout
// of the display flags `flags`, reading the file from 0 to file->length in
// chunks of `chunkSize`. SR_NOT_FOUND when the
// file has fewer lines; *lines then holds how many it has (a last line
// without its line end counts). Other results as ScanFile's.
FileOffset FindLineStart(const ViewedFile* file, std::int64_t line, std::int64_t* lines,
                         std::uint32_t flags, std::int32_t chunkSize, ScanProgress progress,
                         void* context);
