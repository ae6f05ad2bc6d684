#include "viewer/window/viewer_state.h"

#include <cstring>

#include "viewer/settings/options.h"
#include "viewer/window/viewer.h"

ViewerState g_viewer;

void ResetViewerState(ViewerState* s) {
    s->linesMemory.reset();
    s->textMemory.reset();
    s->marksMemory.reset();
    s->titleLinesMemory.reset();
    s->titleTextMemory.reset();
    s->file = ViewedFile{};
    s->lines = LineTable{};
    s->text = TextBuffer{};
    s->marks = MarkTable{};
    s->titleLines = LineTable{};
    s->titleText = TextBuffer{};
    s->font = nullptr;
    s->fontIsStock = 1;
    s->lineHeight = 0;
    s->charWidth = 0;
    s->clientWidth = s->clientHeight = 0;
    s->pageLines = 0;
    s->formatWidth = 255;
    s->hOffset = 0;
    s->hLineStep = 1;
    s->hPageStep = 10;
    s->stepDelta = 0;
    s->stepTarget = -1;
    ClearFarTargets(&s->farTargets);
    s->previousTop = -1;
    s->paintedTop = 0;
    s->selStart = s->selEnd = -1;
    s->anchorStart = s->anchorEnd = -1;
    s->capturing = 0;
    s->highlightBack = s->highlightText = 0;
    s->reportBack = RGB(255, 0, 0);
    s->reportText = RGB(0, 0, 0);
    s->workspaceColour = 0;
    s->savedCursor = nullptr;
    s->onTop = 0;
    std::strcpy(s->caption, kAppTitle);
    s->dialogFile[0] = '\0';
    s->filterText[0] = '\0';
    s->initialDir[0] = '\0';
}

int PageRows(const ViewerState& s) {
    int rows = s.lineHeight > 0 ? s.clientHeight / s.lineHeight : 0;
    rows -= s.titleLines.last;
    return rows < 0 ? 0 : rows;
}

int ComputePageLines(const ViewerState& s) {
    int rows = PageRows(s);
    return rows < 1 ? 1 : rows;
}

BusyCursor::BusyCursor(HWND window) : window_(window) {
    g_viewer.savedCursor = reinterpret_cast<HCURSOR>(
        SetClassLongPtrA(window_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(g_program.waitCursor)));
    SetCursor(g_program.waitCursor);
}

BusyCursor::~BusyCursor() {
    SetClassLongPtrA(window_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(g_viewer.savedCursor));
    SetCursor(g_viewer.savedCursor);
}

Formatter CurrentFormatter() {
    DisplayOptions& d = g_displayOptions;
    if (d.format < 0) d.format = 0;
    if (d.format > kFormatCount - 1) d.format = kFormatCount - 1;
    return kFormatters[d.format];
}
