/*
 * Builds the sentences a user reads when a command stops at a limit. The numbers are first
 * formatted into local buffers through GroupedNumber, with a hex form added where OffsetText is
 * used; a last snprintf then joins them into the caller's buffer and cuts what does not fit.
 * Nothing is kept between calls.
 */
#include "viewer/window/rules/limit_notices.h"

#include <cstdio>

#include "viewer/window/rules/status_text.h"

namespace {

// "1,234 (0x4D2)"
void OffsetText(char* out, int size, FileOffset offset) {
    char number[48];
    GroupedNumber(number, sizeof number, offset);
    // The cast to unsigned would print -1 as 0xFFFFFFFFFFFFFFFF, so a negative offset shows 0x0
    // here; the decimal part keeps its sign.
    std::snprintf(out, static_cast<size_t>(size), "%s (0x%llX)", number,
                  static_cast<unsigned long long>(offset < 0 ? 0 : offset));
}

}  // namespace

void MarkTableFullText(char* out, int size, std::int32_t capacity, FileOffset dropped) {
    char at[80];
    OffsetText(at, sizeof at, dropped);
    char most[32];
    GroupedNumber(most, sizeof most, capacity);
    std::snprintf(out, static_cast<size_t>(size),
                  "Mark All stopped: the marks are full (%s at most).\n"
                  "The hits before offset %s are marked; that hit and those after it are not.",
                  most, at);
}

void RegexStoppedText(char* out, int size, FileOffset line, const char* message) {
    char at[48];
    GroupedNumber(at, sizeof at, line);
    std::snprintf(out, static_cast<size_t>(size), "The search stopped at the line at offset %s: %s",
                  at, message);
}

void CopyCutText(char* out, int size, std::int32_t characters, const CopyKept* kept) {
    char from[80], to[80], most[32], lines[32];
    OffsetText(from, sizeof from, kept->start);
    OffsetText(to, sizeof to, kept->end);
    GroupedNumber(most, sizeof most, characters);
    GroupedNumber(lines, sizeof lines, kept->lines);
    char what[240];
    // With no whole line kept there is no range to name, only the start of one line. One line from
    // 0 to 10 with partLine set gives "1 line from offset 0 (0x0) to 10 (0xA), then the start of
    // the next line".
    if (kept->lines == 0)
        std::snprintf(what, sizeof what, "the start of the line at offset %s", from);
    else
        std::snprintf(what, sizeof what, "%s line%s from offset %s to %s%s", lines,
                      kept->lines == 1 ? "" : "s", from, to,
                      kept->partLine ? ", then the start of the next line" : "");
    std::snprintf(out, static_cast<size_t>(size),
                  "Only part of the selection was copied: a copy holds %s characters at most.\n"
                  "The clipboard has %s.",
                  most, what);
}
