// What the command tests need beside the viewer fixture: the beeps the
// viewer made, the dialogs and message boxes it opened (answered at once),
// mouse messages aimed at page rows, and a second process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/dialog_watch.h"
#include "support/viewer_fixture.h"

namespace cmdtest {

using wintest::BeepLog;
using wintest::SeenDialog;
// Answers every dialog and message box with a click on its button.
using DialogAnswerer = wintest::DialogWatch;

// The mouse position in the middle of page row `row` (0 = the top line,
// under the title band), `x` pixels from the left.
LPARAM RowPoint(const ViewerState& s, int row, int x = 20);
void Press(ViewerWindow& w, UINT message, int row, WPARAM keys = 0);
// Button down and up on a row.
void Click(ViewerWindow& w, int row, WPARAM keys = 0);
// What a double click sends: down, up, double click, up.
void DoubleClick(ViewerWindow& w, int row);

// Starts a program of the test folder with `arguments`, pumps messages until
// it ends and returns its exit code (-1 when it could not start or ran over
// 20 s).
int RunBeside(const std::string& program, const std::string& arguments);

}  // namespace cmdtest
