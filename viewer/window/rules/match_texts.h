// The texts of the list of matching lines: each item's prefix, the window's
// caption and its status line. Portable.
#pragma once

#include <cstdint>

#include "viewer/engine/engine.h"

constexpr int kMatchTextSize = 320;

// "12345: " for a line whose number is known, else its hit's offset
// "@4294967296: " (the @ so that an offset is not read as a number of lines).
void MatchItemPrefix(char* out, int size, std::int64_t line, FileOffset offset);

// "12,345 lines", "1 line", "no line".
void MatchCountText(char* out, int size, std::int64_t count);

// "Matching Lines - ERROR [0-9]+ - 12,345 lines": `search` is the search's
// text in UTF-8, already cut to what a caption shows.
void MatchCaption(char* out, int size, const char* search, std::int64_t count);

// Where the list's build stands, for its status line.
enum class MatchPhase {
    kBuilding,   // the walk runs: done of total bytes
    kDone,       // every line is listed
    kFollowing,  // ... and lines the file gets are added (follow mode)
    kStopped,    // Esc stopped the walk at done of total
    kLimit,      // PCRE2's limit stopped it at the line at `line`: `message`
    kFailed,     // the file could not be read, or (outOfMemory) the memory ran out
    kRefused,    // the search does not compile: `message`, at `at` in it (-1: nowhere)
};

struct MatchSummary {
    MatchPhase phase;
    std::int64_t count;
    FileOffset done, total;
    FileOffset line;
    const char* message;  // may be null
    std::int64_t at;
    bool outOfMemory;
};

void MatchStatusText(char* out, int size, const MatchSummary* summary);
