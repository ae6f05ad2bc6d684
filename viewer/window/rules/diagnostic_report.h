// The diagnostic report: when a rebuild of the line window fails, the page
// is replaced by ten red lines with the engine's counters. Portable: it only
// fills the window's own records.
#pragma once

#include "viewer/engine/engine.h"

// Replaces the content of `lines` and `text` with the report of `status`,
// printing the counters as they were at the failure. Returns 0.
int ShowDiagnosticReport(StatusWord status, const ViewedFile* file, LineTable* lines,
                         TextBuffer* text);

// Appends one printf-formatted line flagged as a report line at the table's
// `current` slot. Returns 0, or ST_ERROR when there is no room.
StatusWord AppendReportLine(LineTable* lines, TextBuffer* text, const char* format, ...);
