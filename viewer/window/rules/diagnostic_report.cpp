/*
 * Builds the error report inside the viewer's own line table and text buffer, so the report takes
 * the place of the page that was there. One function lays the report out, handing each line to an
 * appender that adds text and a table entry together and refuses what no longer fits.
 * ReportSentence supplies the optional first line, and ReturnPosition picks the file offset to go
 * back to.
 */
#include "viewer/window/rules/diagnostic_report.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

StatusWord AppendReportLine(LineTable* lines, TextBuffer* text, const char* format, ...) {
    const int slot = lines->current;
    // The slot after the line must stay free for the terminator.
    if (slot < 0 || slot >= lines->capacity - 1 || text->used < 0 || text->used >= text->capacity)
        return ST_ERROR;
    char* out = reinterpret_cast<char*>(text->data + text->used);
    const size_t room = static_cast<size_t>(text->capacity - text->used);
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(out, room, format, args);
    va_end(args);
    // A formatting failure still makes a line, of length 0.
    if (n < 0) n = 0;
    // vsnprintf wants room for its NUL; the line keeps only what fits.
    if (static_cast<size_t>(n) >= room) n = static_cast<int>(room) - 1;
    LineEntry& e = lines->entries[slot];
    e.offset = 1;
    e.textOffset = text->used;
    e.length = n;
    e.flags = LF_REPORT;
    // The NUL is not counted, so the next line's text starts on top of it; a line is bounded by
    // its length alone.
    text->used += n;
    if (slot < lines->first) lines->first = static_cast<std::int16_t>(slot);
    lines->current = static_cast<std::int16_t>(slot + 1);
    if (lines->last < lines->current) lines->last = lines->current;
    return 0;
}

int ShowDiagnosticReport(StatusWord status, const ViewedFile* file, LineTable* lines,
                         TextBuffer* text, const char* sentence) {
    if (lines->entries == nullptr || lines->capacity < 1) return 0;
    const ViewedFile f = *file;
    // The figures to report are those of the replaced page, so they are copied before the resets
    // below and before the appender moves them.
    const LineTable t = *lines;
    const TextBuffer b = *text;
    text->used = 0;
    lines->first = lines->current = lines->last = 0;

    if (sentence != nullptr && sentence[0] != '\0') AppendReportLine(lines, text, "%s", sentence);
    static const char kStars[] = "*****************************************";
    AppendReportLine(lines, text, "%s", kStars);
    AppendReportLine(lines, text, "* PROGRAM ERROR OCCURRED");
    AppendReportLine(lines, text, "* Please note the following information:");
    AppendReportLine(lines, text, "* Status=%X", static_cast<unsigned>(status & 0xFFFF));
    AppendReportLine(lines, text, "* Acnt=%d, Afirst=%d, Alast=%d, Acur=%d", t.capacity, t.first,
                     t.last, t.current);
    AppendReportLine(lines, text, "* Fcur=%" PRId64 ", Flen=%" PRId64, f.offset, f.length);
    AppendReportLine(lines, text, "* Tlen=%ld, Tend=%ld", static_cast<long>(b.capacity),
                     static_cast<long>(b.used));
    AppendReportLine(lines, text, "* Press [Home] to get back to Kaldo");
    AppendReportLine(lines, text, "%s", kStars);
    AppendReportLine(lines, text, " ");

    // The appender never fills the last slot, so this index is valid even when lines were refused;
    // with a capacity of 1 the terminator is all there is.
    LineEntry& end = lines->entries[lines->current];
    end.offset = file->length;
    end.textOffset = 0;
    end.length = -1;
    // Here `last` equals the terminator's slot, so that entry is flagged too.
    for (int k = 0; k <= lines->last; ++k) lines->entries[k].flags = LF_REPORT;
    lines->current = 0;
    return 0;
}

void ReportSentence(char* out, int size, ReportCause cause, const char* name) {
    if (size < 1) return;
    const char* why = nullptr;
    switch (cause) {
    case ReportCause::kGone: why = "it was deleted or moved"; break;
    case ReportCause::kLocked: why = "another program has locked it"; break;
    case ReportCause::kDenied: why = "access to it is denied"; break;
    case ReportCause::kUnknown: break;
    }
    if (why == nullptr) {
        out[0] = '\0';
        return;
    }
    // A name too long for the line is cut, at a character's start, rather
    // than the sentence's end.
    static const char kTail[] = " can no longer be read: . Home reopens it.";
    // For a size of 100 and "access to it is denied": 99 - (42 + 22) leaves 35 bytes for the name.
    int room = size - 1 - static_cast<int>(sizeof kTail - 1 + std::strlen(why));
    if (room < 0) room = 0;
    // Looking one byte past the room tells a name that just fits from one that must be cut.
    int n = static_cast<int>(strnlen(name, static_cast<size_t>(room) + 1));
    if (n > room) {
        n = room;
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    }
    std::snprintf(out, static_cast<size_t>(size), "%.*s can no longer be read: %s. Home reopens it.",
                  n, name, why);
}

// A negative offset means none. On a report, 5000 kept wins over a target of 200; with neither, a
// top of -1 gives 0.
FileOffset ReturnPosition(bool onReport, FileOffset kept, FileOffset target, FileOffset top) {
    if (onReport && kept >= 0) return kept;
    if (target >= 0) return target;
    return top < 0 ? 0 : top;
}
