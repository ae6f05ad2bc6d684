// What the Find tests need beside the viewer fixture: the beeps the viewer
// made, a watch that acts on the dialogs the viewer opens (and answers its
// message boxes), a Find dialog created modeless for the field tests, and a
// few ways to set the current search.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/capture.h"
#include "support/dialog_watch.h"
#include "viewer/search/search.h"
#include "viewer/window/viewer_state.h"

namespace findtest {

using wintest::BeepLog;

// The watch of the Find tests: every Find dialog goes to `act` once (which
// runs inside the dialog's modal loop and must end it; without one it is
// cancelled); message boxes are noted and answered with OK.
class DialogWatch : public wintest::DialogWatch {
public:
    explicit DialogWatch(Action act = nullptr);
    const std::vector<wintest::SeenDialog>& boxes() const { return seen(); }
    int dialogs() const { return taken(); }  // Find dialogs handed to `act`
};

// A Find dialog created modeless and hidden: its procedure runs as in the
// modal dialog, and the test reads its controls. Destroyed with the object.
class ModelessFind {
public:
    explicit ModelessFind(bool hex);
    ~ModelessFind();
    ModelessFind(const ModelessFind&) = delete;
    ModelessFind& operator=(const ModelessFind&) = delete;
    HWND get() const { return dialog_; }

private:
    HWND dialog_;
};

// Dialog controls as a user works them.
std::string ControlText(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const std::string& text);  // replaces the text
void Type(HWND dialog, int id, const std::string& characters);      // WM_CHAR per character
void Paste(HWND dialog, int id, const std::string& text);           // via the clipboard
void Press(HWND dialog, int id);                                   // a button's click
void SetCheck(HWND dialog, int id, bool on);
bool Checked(HWND dialog, int id);
// The selection of an edit control: {start, end}.
std::pair<int, int> Selection(HWND dialog, int id);

// g_searchSpec as a confirmed dialog would leave it, start -1.
void SetSearch(const std::string& pattern, std::uint16_t flags);
// g_searchSpec as the Find Text dialog leaves it for a regular expression
// (SF_REGEX added to `flags`), start -1; the literal pattern stays.
void SetRegex(const std::string& expression, std::uint16_t flags);
// g_searchSpec as at program start.
void ResetSearch();
// The pattern's first `length` bytes (empty for a length below 1).
std::string PatternBytes();
// True when every pattern byte from `from` on is zero.
bool ZeroAfter(int from);

// Removes and returns the WM_COMMAND number that the window posted to
// itself, or 0 when there is none.
int TakePostedCommand(HWND window);

// The colour a shown match is drawn in, selected or not.
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Columns [begin, end) of a screen row, counted from the line's first column.
struct Cells {
    int row;
    int begin, end;
};

// Every pixel of the match colour lies in a wanted cell, and every wanted
// cell on the screen is mostly of that colour (the rest is its glyph).
void ExpectMatchCells(const wintest::Capture& shot, const ViewerState& s,
                      const std::vector<Cells>& want, int scroll);

// Pixels of the match colour in the window's client area.
int YellowPixels(HWND window);

}  // namespace findtest
