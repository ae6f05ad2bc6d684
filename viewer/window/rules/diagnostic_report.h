// The diagnostic report: when a rebuild of the line window fails, the page
// is replaced by ten red lines with the engine's counters. Portable: it only
// fills the window's own records.
#pragma once

#include "viewer/engine/engine.h"

// Replaces the content of `lines` and `text` with the report of `status`,
// printing the counters as they were at the failure. A `sentence` that is
// not empty comes first, above the report's lines. Returns 0.
int ShowDiagnosticReport(StatusWord status, const ViewedFile* file, LineTable* lines,
                         TextBuffer* text, const char* sentence = nullptr);

// The table holds a report (whose lines stand for no bytes of the file).
inline bool ShowsReport(const LineTable* lines) {
    return lines->entries != nullptr && (lines->entries[lines->first].flags & LF_REPORT) != 0;
}

// Why the file could no longer be read, as far as the system tells.
enum class ReportCause {
    kUnknown,
    kGone,    // no file of that name: deleted or moved
    kLocked,  // another program holds it so that no one else may read it
    kDenied,  // the system refuses to let it be read
};

// One line, cut to `size`: "NAME can no longer be read: it was deleted or
// moved. Home reopens it." for a cause that is known, "" for kUnknown.
// `name` is the file's name in the bytes the page is painted in.
void ReportSentence(char* out, int size, ReportCause cause, const char* name);

// Where Home brings the view back once the cause of a report is gone: what
// the report on the page already keeps (`kept`, when `onReport`), else the
// target of the move that failed, else the top line it started from.
FileOffset ReturnPosition(bool onReport, FileOffset kept, FileOffset target, FileOffset top);

// Appends one printf-formatted line flagged as a report line at the table's
// `current` slot. Returns 0, or ST_ERROR when there is no room.
StatusWord AppendReportLine(LineTable* lines, TextBuffer* text, const char* format, ...);
