// The rule every forward run of lines keeps, in the line reader and in the
// line window: a line of the file is not split where a run's text room or
// block ends, but left whole to the next run. Internal to the engine.
#pragma once

#include "engine.h"

// How the last line of a forward run [first, count) stands, the entry at
// `count` being its terminator, for a run laid out from a block that ends at
// file offset `blockEnd` of a file of `length` bytes.
enum class LastLine {
    Whole,      // it ends where it should (or the file ends there)
    Cut,        // the room or the block ended inside it: the next run lays it out
    CutAlone,   // cut, and the run's only line: it cannot be left to the next run
};
LastLine StandOfLastLine(const Layout* layout, const LineEntry* entries, std::int32_t first,
                         std::int32_t count, FileOffset blockEnd, FileOffset length);

// An unwrapped Text line laid out alone from a block it is longer than: what
// it shows is laid out, but its line end (or the second half of a pair, or a
// final Ctrl+Z) lies beyond the block. The bytes up to there are read (into
// `buffer`, `size` bytes) and passed over: the terminator moves on, and the
// line's flags say whether it ended and was cut at the width. The file is
// taken to end at `limit` when it is longer.
StatusWord FinishUnwrappedLine(ViewedFile* file, FileOffset limit, std::uint32_t flags,
                               unsigned char* buffer, std::int32_t size, LineEntry* line,
                               LineEntry* terminator);
