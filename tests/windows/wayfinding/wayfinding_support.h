// What the status line, Go To, Find feedback and follow tests share: the
// status bar's parts as the user reads them, the huge sparse file, and a
// watch that fills the Go To dialog.
#pragma once

#include <windows.h>

#include <string>

#include "support/dialog_watch.h"
#include "support/viewer_fixture.h"

namespace wayfinding {

// The status bar child of the window, or null.
HWND StatusBar(HWND window);
// The text of one part of it ("" without a bar).
std::string StatusPart(HWND window, int part);

// The 8 GiB sparse file with "island" at its middle (made once).
const std::string& HugeFile();

// Fills the Go To dialog when it opens: `text` in the field, the line choice
// when `line`, then OK. When `refused`, the Bad Options box the field's check
// shows is answered and noted, and the dialog is then cancelled.
class GoToWatch : public wintest::DialogWatch {
public:
    GoToWatch(const std::string& text, bool line, bool refused = false);
};

}  // namespace wayfinding
