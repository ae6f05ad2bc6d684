/*
 * Overwrites the line table and text buffer with a readable report. The counters are copied first,
 * the tables emptied, each line appended at current, and a terminator entry put after the last
 * one.
 */
#include "viewer/window/rules/diagnostic_report.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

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
    if (n < 0) n = 0;
    // vsnprintf wants room for its NUL; the line keeps only what fits.
    if (static_cast<size_t>(n) >= room) n = static_cast<int>(room) - 1;
    LineEntry& e = lines->entries[slot];
    e.offset = 1;
    e.textOffset = text->used;
    e.length = n;
    e.flags = LF_REPORT;
    // The NUL is not counted, so the next line's text starts over it.
    text->used += n;
    if (slot < lines->first) lines->first = static_cast<std::int16_t>(slot);
    lines->current = static_cast<std::int16_t>(slot + 1);
    // last is the index just past the lines, where the terminator goes.
    if (lines->last < lines->current) lines->last = lines->current;
    return 0;
}

int ShowDiagnosticReport(StatusWord status, const ViewedFile* file, LineTable* lines,
                         TextBuffer* text) {
    if (lines->entries == nullptr || lines->capacity < 1) return 0;
    // Copies are taken because the next lines zero the very counters the report prints.
    const ViewedFile f = *file;
    const LineTable t = *lines;
    const TextBuffer b = *text;
    text->used = 0;
    lines->first = lines->current = lines->last = 0;

    static const char kStars[] = "*****************************************";
    // A full table or buffer just drops the later lines; the results can be ignored, since current
    // stays on a free slot.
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

    // The room check in AppendReportLine kept this slot inside the table: ten lines need eleven
    // entries.
    LineEntry& end = lines->entries[lines->current];
    end.offset = file->length;
    end.textOffset = 0;
    end.length = -1;
    // The loop includes last, so the terminator is flagged too.
    for (int k = 0; k <= lines->last; ++k) lines->entries[k].flags = LF_REPORT;
    // Appending left current past the report; zero makes its first line the top of the page.
    lines->current = 0;
    return 0;
}
