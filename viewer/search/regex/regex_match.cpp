// The matches of one subject, leftmost and not overlapping, as the walk
// hands them on.
#include "regex_match.h"

#include <cstdio>

namespace {

// A heap or JIT stack that runs out counts as a limit too, so it ends the walk with RX_LIMIT, not
// RX_MATCH_ERROR.
bool IsLimit(int rc) {
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
           rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

int Fail(Walker* w, int rc) {
    if (w->failure != nullptr) {
        w->failure->line = w->lineStart;
        PCRE2_UCHAR text[sizeof w->failure->message];
        if (pcre2_get_error_message(rc, text, sizeof text) < 0)
            std::snprintf(reinterpret_cast<char*>(text), sizeof text, "error %d", rc);
        std::snprintf(w->failure->message, sizeof w->failure->message, "%s",
                      reinterpret_cast<const char*>(text));
    }
    return IsLimit(rc) ? static_cast<int>(RX_LIMIT) : static_cast<int>(RX_MATCH_ERROR);
}

}  // namespace

// Work adds up across calls and restarts from 0 here, whether or not a progress call is set.
int Tick(Walker* w, FileOffset at) {
    if (w->work < kProgressEvery) return 0;
    w->work = 0;
    if (w->progress != nullptr && !w->progress(w->progressContext, at - w->first, w->total))
        return static_cast<int>(SR_CANCELLED);
    return 0;
}

// In UTF-8, moves p past continuation bytes so a search starts on a character: with C3 A9 at 4, p
// = 5 becomes 6.
std::int32_t StartAt(const Walker& w, const unsigned char* subject, std::int32_t p,
                     std::int32_t end) {
    if (w.rx->utf8)
        while (p > 0 && p < end && (subject[p] & 0xC0) == 0x80) ++p;
    return p;
}

// Returns 0 when no match is left before reportBefore, else kStopped, kLineDone or a negative
// code. *lastEnd is the end of the last match the visitor accepted, or `from`.
int MatchRange(Walker* w, const unsigned char* subject, std::int32_t end, std::int32_t from,
               std::int32_t reportBefore, std::uint32_t options, FileOffset base,
               std::int32_t* lastEnd) {
    *lastEnd = from;
    std::int32_t p = from;
    const auto length = static_cast<PCRE2_SIZE>(end);
    // p == end is still tried: `$`, or an empty line, matches there.
    while (p <= end) {
        // The JIT's own entry skips the checks pcre2_match makes first.
        const int rc = w->rx->jit
                           ? pcre2_jit_match(w->rx->code, subject, length,
                                             static_cast<PCRE2_SIZE>(p), options, w->data,
                                             w->context)
                           : pcre2_match(w->rx->code, subject, length, static_cast<PCRE2_SIZE>(p),
                                         options, w->data, w->context);
        if (rc == PCRE2_ERROR_NOMATCH) {
            w->work += end - p + kCallWork;
            return 0;
        }
        // 0 is a match as well: the ovector lacked room for the groups, but its first pair is set.
        if (rc < 0) return Fail(w, rc);
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(w->data);
        const auto start = static_cast<std::int32_t>(ov[0]);
        // \K may put the start after the end.
        const std::int32_t stop = ov[1] < ov[0] ? start : static_cast<std::int32_t>(ov[1]);
        if (start >= reportBefore) return 0;
        const RegexHit hit{base + start, stop - start, w->lineStart, w->line};
        if (!w->visit(w->visitContext, &hit)) return kStopped;
        *lastEnd = stop;
        if (w->firstPerLine) return kLineDone;
        w->work += stop - p + kCallWork;
        // An empty match must move p on, or it would be found forever. `x*` on "axb" gives 0+0,
        // 1+1, 2+0 and 3+0, then p = 4 ends the loop.
        p = stop > start ? stop : StartAt(*w, subject, start + 1, end);
        const int tick = Tick(w, base + p);
        if (tick != 0) return tick;
    }
    return 0;
}
