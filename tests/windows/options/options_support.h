// What the Display Formatting tests need beside the viewer fixture: a watch
// that hands the dialog (and the Font dialog it opens) to the test while it
// runs modally, answering message boxes with OK, and its controls worked as
// a user works them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/dialog_watch.h"
#include "support/viewer_fixture.h"

namespace opttest {

using wintest::BeepLog;
using wintest::SeenDialog;

// Runs IDM_OPTIONS on the window. `act` gets the Display Formatting dialog
// inside its modal loop and must end it; `font` gets the Font dialog when
// the action opens one (without it, the Font dialog is cancelled). Message
// boxes are noted in `boxes` and answered with OK. Returns the command's
// result, after the window settled.
struct OptionsRun {
    LRESULT result = -1;
    int dialogs = 0;             // Display Formatting dialogs handed to `act`
    int fontDialogs = 0;
    std::vector<SeenDialog> boxes;
};
using Action = std::function<void(HWND dialog)>;
OptionsRun RunOptions(ViewerWindow& w, const Action& act, const Action& font = nullptr);

std::string Text(HWND dialog, int id);
void SetText(HWND dialog, int id, const std::string& text);
void Press(HWND dialog, int id);
// 0 clear, 1 marked, 2 indeterminate.
void SetState(HWND dialog, int id, int state);
int State(HWND dialog, int id);
// Chooses list entry `index` as a user does: selection, then CBN_SELCHANGE.
void Choose(HWND dialog, int id, int index);
int Chosen(HWND dialog, int id);
// The four flag boxes as DF_ bits.
std::uint32_t Boxes(HWND dialog);

// The Font dialog: picks `face` and `points` in its lists and confirms.
void PickFont(HWND fontDialog, const std::string& face, int points);

}  // namespace opttest
