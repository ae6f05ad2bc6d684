// Long scans the window can watch and stop: Find Next and Mark All with a
// progress call, Find Previous, and the line count of Go To. Portable.
#pragma once

#include <cstdint>

#include "viewer/search/search.h"

// Called after every chunk with the bytes done so far and the bytes the scan
// covers; returns false to stop. A stopped scan returns SR_CANCELLED.
using ScanProgress = bool (*)(void* context, FileOffset done, FileOffset total);

constexpr FileOffset SR_CANCELLED = -30;

// Search flag of both Find dialogs' "Wrap around": Find Next and Find
// Previous go on from the other end of the file when they find nothing.
constexpr std::uint16_t SF_WRAP = 0x0400;

// Search flag of Find Text's "Regular expression": the search is for
// SearchSpec::expression, matched line by line (viewer/search/query).
constexpr std::uint16_t SF_REGEX = 0x0800;

// SearchFile with a progress call (null: none).
FileOffset SearchFileWatched(const ViewedFile* file, std::int32_t patternLength,
                             const unsigned char* pattern, std::uint16_t flags,
                             ScanProgress progress, void* context);

// MarkAllHits into `marks`, or SR_CANCELLED with `marks` untouched: the hits
// go to a copy that replaces the table only when the scan ends. `dropped`
// (may be null) gets the first hit the full table took no mark for, or -1.
FileOffset MarkAllHitsWatched(const ViewedFile* file, std::int32_t patternLength,
                              const unsigned char* pattern, std::uint16_t flags,
                              MarkTable* marks, ScanProgress progress, void* context,
                              FileOffset* dropped = nullptr);

// The last match that starts before `before` (and ends within file->length),
// or an SR_ code: walking back from the end one hit at a time gives the
// matches SearchFile finds walking forward, overlapping ones included, in
// reverse order.
FileOffset SearchFileBackward(const ViewedFile* file, FileOffset before,
                              std::int32_t patternLength, const unsigned char* pattern,
                              std::uint16_t flags, ScanProgress progress, void* context);
