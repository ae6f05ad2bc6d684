/*
 * Turns page rows into client positions, using the viewer's state at each message, and builds
 * clicks from single button messages.
 */
#include "support/mouse.h"

namespace wintest {

LPARAM RowPoint(const ViewerState& s, int row, int x) {
    // With 2 title lines of height 16, row 0 gives 2 * 16 + 8 = 40.
    const int y = (s.titleLines.last + row) * s.lineHeight + s.lineHeight / 2;
    return MAKELPARAM(x, static_cast<short>(y));
}

void Press(ViewerWindow& w, UINT message, int row, WPARAM keys) {
    w.Send(message, keys, RowPoint(w.state(), row));
}

void Click(ViewerWindow& w, int row, WPARAM keys) {
    Press(w, WM_LBUTTONDOWN, row, MK_LBUTTON | keys);
    Press(w, WM_LBUTTONUP, row, keys);
}

void DoubleClick(ViewerWindow& w, int row) {
    Click(w, row);
    Press(w, WM_LBUTTONDBLCLK, row, MK_LBUTTON);
    Press(w, WM_LBUTTONUP, row);
}

}  // namespace wintest
