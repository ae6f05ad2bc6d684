// The diagnostic report on the window. When the system can tell why the
// file can no longer be read, the report says so in one line above its
// figures and keeps the position, so that Home (or a new layout) brings the
// view back there once the cause is gone ("ReportCause=0": the report alone,
// Home to the start).
#pragma once

#include "viewer/engine/engine.h"

// Replaces the page with the report of `status`; `from` is where Home is to
// bring the view back (see ReturnPosition) when the cause is known.
void ShowReport(StatusWord status, FileOffset from);

// The offset Home reopens the file at: the kept position while the page
// shows a report that keeps one. False otherwise (Home goes to the start).
bool ReportReopensAt(FileOffset* offset);
