// The frozen title lines kept above the page.
#include <new>

#include "viewer/window/beep.h"
#include "viewer/window/commands.h"
#include "viewer/window/handlers.h"
#include "viewer/window/rules/title_copy.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

// Freeze Title: replaces any previous title. The page loses the title's
// rows at once, so that a page move covers exactly the rows shown.
void FreezeTitle(HWND window) {
    ViewerState& s = g_viewer;
    if (s.selStart < 0 || s.selEnd < 0) {
        ViewerBeep(MB_ICONEXCLAMATION);
        return;
    }
    if (!s.titleMemory.Allocate(kTitleEntries, kTitleTextBytes)) {
        s.pageLines = ComputePageLines(s);
        ViewerBeep(MB_ICONEXCLAMATION);
        MessageBoxA(window, "Cannot allocate memory for title.", kAppTitle, MB_ICONEXCLAMATION);
        Repaint(window);
        return;
    }
    CopyTitleLines(&s.lines, &s.text, s.selStart, s.selEnd, &s.titleLines, &s.titleText);
    s.titleLayout = CurrentLayout();
    s.pageLines = ComputePageLines(s);
    SendMessageA(window, WMU_SELCLEAR, 0, 0);
    Repaint(window);
}

// Clear Title: capacity 0 means no title. Never beeps.
void ClearTitle(HWND window) {
    ViewerState& s = g_viewer;
    s.titleMemory.Free();
    s.pageLines = ComputePageLines(s);
    Repaint(window);
}
