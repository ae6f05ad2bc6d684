// Mouse messages aimed at the rows of the viewer's page, sent as the
// system sends them for a user's clicks.
#pragma once

#include <windows.h>

#include "support/viewer_fixture.h"

namespace wintest {

// The mouse position in the middle of page row `row` (0 = the top line,
// under the title band), `x` pixels from the left.
LPARAM RowPoint(const ViewerState& s, int row, int x = 20);
void Press(ViewerWindow& w, UINT message, int row, WPARAM keys = 0);
// Button down and up on a row.
void Click(ViewerWindow& w, int row, WPARAM keys = 0);
// What a double click sends: down, up, double click, up.
void DoubleClick(ViewerWindow& w, int row);

}  // namespace wintest
