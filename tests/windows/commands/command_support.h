// What the command tests need beside the viewer fixture: the beeps the
// viewer made, the dialogs and message boxes it opened (answered at once),
// mouse messages aimed at page rows and captures of the screen (both in
// support/), and a second process.
#pragma once

#include <windows.h>

#include <string>

#include "support/capture.h"
#include "support/dialog_watch.h"
#include "support/mouse.h"
#include "support/viewer_fixture.h"

namespace cmdtest {

using wintest::BeepLog;
using wintest::Capture;
using wintest::Click;
using wintest::DoubleClick;
using wintest::Press;
using wintest::RowPoint;
using wintest::SeenDialog;
// Answers every dialog and message box with a click on its button.
using DialogAnswerer = wintest::DialogWatch;

// Starts a program of the test folder with `arguments`, pumps messages until
// it ends and returns its exit code (-1 when it could not start or ran over
// 20 s).
int RunBeside(const std::string& program, const std::string& arguments);

}  // namespace cmdtest
