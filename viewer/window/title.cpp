// The frozen title lines kept above the page.
#include "viewer/window/handlers.h"
#include "viewer/window/viewer_state.h"

// Clear Title: capacity 0 means no title. Never beeps.
void ClearTitle(HWND window) {
    ViewerState& s = g_viewer;
    s.titleLinesMemory.reset();
    s.titleTextMemory.reset();
    s.titleLines = LineTable{};
    s.titleText = TextBuffer{};
    Repaint(window);
}
