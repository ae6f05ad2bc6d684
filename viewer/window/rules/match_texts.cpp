/*
 * Words the list of matching lines: item prefixes, caption and status line. MatchCountText
 * supplies the count phrase that both the caption and the status line embed, so its wording must
 * read well within either. Percentages and digit grouping come from the status line's helpers.
 */
#include "viewer/window/rules/match_texts.h"

#include <cstdio>

#include "viewer/window/rules/status_text.h"

void MatchItemPrefix(char* out, int size, std::int64_t line, FileOffset offset) {
    // Line numbers start at 1, so 0 or less means the number is not known and the offset is shown
    // instead.
    if (line > 0)
        std::snprintf(out, size, "%lld: ", static_cast<long long>(line));
    else
        std::snprintf(out, size, "@%lld: ", static_cast<long long>(offset));
}

void MatchCountText(char* out, int size, std::int64_t count) {
    if (count <= 0) {
        std::snprintf(out, size, "no line");
        return;
    }
    char number[48];
    GroupedNumber(number, sizeof number, count);
    std::snprintf(out, size, "%s %s", number, count == 1 ? "line" : "lines");
}

void MatchCaption(char* out, int size, const char* search, std::int64_t count) {
    char lines[64];
    MatchCountText(lines, sizeof lines, count);
    std::snprintf(out, size, "Matching Lines - %s - %s", search, lines);
}

void MatchStatusText(char* out, int size, const MatchSummary* s) {
    // Passing null for %s is undefined, so a missing message becomes an empty string before any
    // phase uses it.
    const char* message = s->message != nullptr ? s->message : "";
    char lines[64];
    MatchCountText(lines, sizeof lines, s->count);
    char number[48];
    // There is no default case: a new phase needs its own branch here, or `out` is left unwritten.
    switch (s->phase) {
    case MatchPhase::kBuilding:
        std::snprintf(out, size, "Searching %d%%: %s so far  (Esc stops)", Percent(s->done, s->total),
                      lines);
        return;
    case MatchPhase::kDone:
        // An empty result gets its own text, since the hint about Enter would offer a line that is
        // not there.
        if (s->count <= 0)
            std::snprintf(out, size, "No line matches");
        else
            std::snprintf(out, size, "%s  (Enter or a double click shows one)", lines);
        return;
    case MatchPhase::kFollowing:
        std::snprintf(out, size, "%s; lines the file gets are added", lines);
        return;
    case MatchPhase::kStopped:
        std::snprintf(out, size, "Stopped at %d%%: %s found", Percent(s->done, s->total), lines);
        return;
    case MatchPhase::kLimit:
        // `line` is a file offset here, not a line number, hence the grouping and the word
        // "offset" in the text.
        GroupedNumber(number, sizeof number, s->line);
        std::snprintf(out, size, "Stopped at the line at offset %s: %s", number, message);
        return;
    case MatchPhase::kFailed:
        std::snprintf(out, size, "%s (%s found)",
                      s->outOfMemory ? "Not enough memory for the search"
                                     : "The file could not be read to the end",
                      lines);
        return;
    case MatchPhase::kRefused:
        // 0 is a real position, the very start of the expression; only a negative value leaves the
        // position out.
        if (s->at >= 0)
            std::snprintf(out, size, "Not a valid expression: %s (at offset %lld)", message,
                          static_cast<long long>(s->at));
        else
            std::snprintf(out, size, "Not a valid expression: %s", message);
        return;
    }
}
