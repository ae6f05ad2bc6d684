// What Find Next and Find Previous do with a result: the hit selected and
// brought onto the page, or the refusal with its notice.
#pragma once

#include <windows.h>

#include "viewer/engine/engine.h"

// The "Find Error" box for the results that ask for one.
void ReportSearchError(FileOffset result);

// Selects [hit, hit + pattern length) and repaints, or steps the page to it
// when it lies below or above the page.
void ShowHit(HWND window, FileOffset hit);

// Steps the page to `hit`. The page is invalidated first: a step of one
// line would only scroll the pixels and leave an old highlight behind.
void StepTo(HWND window, FileOffset hit);

// No match: the selection is cleared, the page repainted, a beep, and the
// notice that the pattern was not found.
void ShowNotFound(HWND window, FileOffset result);

// The notice of a search the user stopped; nothing else changed.
void ShowCancelled(const char* what);
