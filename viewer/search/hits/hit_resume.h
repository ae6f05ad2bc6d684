// A list of matching lines that goes on as the file grows: where the walk
// over the longer file starts again, with the number of that line, and
// which of its hits the list already holds. The walk ended at the length
// the file had then; its last line may have been cut there, or its last
// line end may pair with the next byte (a CR whose LF came later), so the
// last line that held anything but line ends is walked again, from its
// start, and its hit is not listed twice. Portable.
#pragma once

#include <cstdint>

#include "viewer/search/query/query.h"

// A line start whose number is known: where a walk may start with it.
struct LineAnchor {
    FileOffset start;
    std::int64_t line;  // 1 for the first
};

// The next walk of a growing file.
struct HitResume {
    LineAnchor from;         // the walk starts at this line, with its number
    FileOffset listedThrough;  // hits of lines that start here or before are listed; -1: none
};

// The walk that goes on from one that covered the file's first `walkedTo`
// bytes. `anchor` is a line start at or before the last one listed whose
// number is known (the walk's own start, or the last resume's); `last` the
// last hit listed (null when none). The line ends between the anchor (or
// the last hit's line, when later) and the new start are counted, in the
// Text layout's units of `displayFlags`. Returns 0, or an SR_ code when the
// file cannot be read; `progress` (may be null) is called as the count reads.
FileOffset PlanResume(const ViewedFile* file, FileOffset walkedTo, const LineAnchor& anchor,
                      const QueryLineHit* last, std::uint32_t displayFlags, HitResume* resume,
                      ScanProgress progress, void* context);

// Whether a hit of the walk that `resume` starts was listed before.
inline bool ListedBefore(const HitResume& resume, const QueryLineHit& hit) {
    return hit.lineStart <= resume.listedThrough;
}

// The line ends in [from, to) as the Text layout pairs them: in bytes, or
// in the UTF-16 codes of `displayFlags` in units at even offsets. `from`
// and `to` are line starts. Into *ends; returns 0 or an SR_ code.
FileOffset CountLineEndsBetween(const ViewedFile* file, FileOffset from, FileOffset to,
                                std::uint32_t displayFlags, std::int64_t* ends,
                                ScanProgress progress, void* context);
