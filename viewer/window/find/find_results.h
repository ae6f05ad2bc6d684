// What Find Next and Find Previous do with a result: the hit selected and
// brought onto the page, or the refusal with its notice.
#pragma once

#include <windows.h>

#include "viewer/engine/engine.h"

struct ViewerState;

// The "Find Error" box for the results that ask for one.
void ReportSearchError(FileOffset result);

// Shows a hit of `length` bytes: selects [hit, hit + length) and makes
// those bytes the match, which painting draws in a colour of its own within
// the selected lines; repaints when the hit lies on the page, else steps
// the page to it. Every command that shows a hit calls this, with the
// hit's own length. An empty hit (a regular expression's `^`, `$` or `x*`)
// selects the byte at the hit, which is its line's (its first, or the line
// end that `$` stands before), or at the end of the file the last byte;
// its match is empty and draws nothing.
void ShowHit(HWND window, FileOffset hit, FileOffset length);

// Where Find Next goes on: after the hit shown (NextSearchStart: past an
// empty one), or after the selection when none is.
FileOffset AfterShownHit(const ViewerState& s);

// Where Find Previous looks before: the hit shown, or the selection's start.
FileOffset BeforeShownHit(const ViewerState& s);

// Steps the page to `hit`. The page is invalidated first: a step of one
// line would only scroll the pixels and leave an old highlight behind.
void StepTo(HWND window, FileOffset hit);

// No match: the selection and the match are cleared, the page repainted,
// a beep, and the notice that the pattern was not found.
void ShowNotFound(HWND window, FileOffset result);

// The notice of a search the user stopped; nothing else changed.
void ShowCancelled(const char* what);
