// Finding where a physical line ends when its end lies beyond the block it
// was laid out from: read on from the file, as far as it takes. Internal to
// the engine.
#pragma once

#include "engine.h"

// What a scan for a line's end found.
struct LineEndFound {
    FileOffset end;   // where the next line begins: after the line end (a CR LF
                      // or LF CR pair whole, and a final Ctrl+Z), or the file's length
    bool ended;       // a line end was found
    bool shownSkipped;  // a character that takes a column lay before it
};

// Scans the file from `from` (a code unit boundary is found from there in
// UTF-16) for the first line end of the Text layout of `flags`, reading into
// `buffer` (`size` bytes, at least a few units). Returns the reader's status;
// ST_ERROR when a read failed.
// The file is taken to end at `limit` when it is longer.
StatusWord ScanToLineEnd(ViewedFile* file, FileOffset from, FileOffset limit, std::uint32_t flags,
                         unsigned char* buffer, std::int32_t size, LineEndFound* found);

// The first offset at or after `from` and before `bound` where a line of
// the Text layout of `flags` surely begins, whatever came before: after a
// line end and not at another (a run of line ends pairs up from its first
// one). `bound` (or the file's end, or `limit`, when nearer) when there is
// none. *status gets the reader's status.
FileOffset NextLineStart(ViewedFile* file, FileOffset from, FileOffset bound, FileOffset limit,
                         std::uint32_t flags, unsigned char* buffer, std::int32_t size,
                         StatusWord* status);

// Where the physical line that holds the byte before `from` begins: after
// the last line end before `from`, looking back no further than `bound`
// (which is returned when none lies after it), or 0. *status gets the
// reader's status.
FileOffset LineStartBefore(ViewedFile* file, FileOffset from, FileOffset bound,
                           std::uint32_t flags, unsigned char* buffer, std::int32_t size,
                           StatusWord* status);
