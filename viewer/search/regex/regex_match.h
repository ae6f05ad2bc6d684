// One walk's matcher: its match data and JIT stack (a walk's own, so that
// walks on several threads share only the compiled code), the visitor, the
// progress call, and the loop over the matches of one subject.
#pragma once

#include <cstdint>

#include "regex_code.h"

constexpr int kStopped = 1;   // the visitor asked to stop
constexpr int kLineDone = 2;  // the line's first match was taken (firstPerLine)
constexpr std::int64_t kProgressEvery = 256 * 1024;
// What one PCRE2 call counts for besides the bytes it looks at: a slow
// pattern on short lines still reaches the progress call every 64 calls.
constexpr std::int64_t kCallWork = kProgressEvery / 64;

struct Walker {
    const RegexCode* rx;
    pcre2_match_data* data;
    pcre2_match_context* context;
    RegexHitVisitor visit;
    void* visitContext;
    RegexFailure* failure;
    ScanProgress progress;
    void* progressContext;
    FileOffset first;          // where the walk began: progress counts from here
    FileOffset total;          // the bytes of the walk
    FileOffset from;           // the first match start wanted
    bool firstPerLine;
    std::int64_t work;         // bytes looked at since the last progress call
    FileOffset lineStart;      // the line being matched
    std::int64_t line;         // its number; 0 when lines are not counted
};

// The progress call once enough work was done: 0, or SR_CANCELLED.
int Tick(Walker* w, FileOffset at);

// The first start at or after p that does not split a UTF-8 character.
std::int32_t StartAt(const Walker& w, const unsigned char* subject, std::int32_t p,
                     std::int32_t end);

// Matches subject[0, end) from `from` and visits the matches that start
// before `reportBefore` (subject[0] lies at file offset `base`). *lastEnd
// gets the end of the last match visited, or `from`. Returns 0, kStopped,
// kLineDone, or a negative code (RX_, SR_CANCELLED).
int MatchRange(Walker* w, const unsigned char* subject, std::int32_t end, std::int32_t from,
               std::int32_t reportBefore, std::uint32_t options, FileOffset base,
               std::int32_t* lastEnd);
