// Find Next's two decisions about the window: where the search starts and
// whether the hit is already on the page shown. Portable.
#pragma once

#include "viewer/engine/engine.h"

// A start a dialog set (>= 0) wins; otherwise the search goes on after the
// previous hit (selEnd, -1 when none) but never above the top line of the
// last paint.
FileOffset FindNextStart(FileOffset start, FileOffset selEnd, FileOffset paintedTop);

// True when `hit` lies on one of the `pageLines` lines from `current` (not
// beyond `last`), so that a repaint shows it; false asks for a step there.
bool HitOnPage(const LineTable* lines, int pageLines, FileOffset hit);
