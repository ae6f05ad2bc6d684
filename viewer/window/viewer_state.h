// ViewerState: the main window's one state record. It owns the engine's
// long-lived buffers (line entries, their text, the marks, the frozen title)
// and the display font; everything else refers to them by offset and index.
#pragma once

#include <windows.h>

#include <memory>

#include "viewer/engine/engine.h"
#include "viewer/window/far_targets.h"
#include "viewer/window/open_filter.h"

constexpr int kTitleEntries = 16;       // 15 lines and the entry after them
constexpr int kTitleTextBytes = 31999;
constexpr int kCaptionSize = 32;

struct ViewerState {
    ViewedFile file;
    LineTable lines;
    TextBuffer text;
    MarkTable marks;
    LineTable titleLines;      // capacity 0: no frozen title
    TextBuffer titleText;

    std::unique_ptr<LineEntry[]> linesMemory;
    std::unique_ptr<unsigned char[]> textMemory;
    std::unique_ptr<MarkEntry[]> marksMemory;       // capacity + 1 slots
    std::unique_ptr<LineEntry[]> titleLinesMemory;
    std::unique_ptr<unsigned char[]> titleTextMemory;

    HFONT font;
    int fontIsStock;
    int lineHeight;
    int charWidth;
    int clientWidth, clientHeight;
    int pageLines;
    int formatWidth;           // -1 forces the next layout to re-format
    int hOffset;
    int hLineStep, hPageStep;
    int stepDelta;
    FileOffset stepTarget;     // -1 between requests
    FarTargets farTargets;     // targets of queued steps that an LPARAM cannot hold
    FileOffset previousTop;
    FileOffset paintedTop;
    FileOffset selStart, selEnd;   // [selStart, selEnd); -1: no selection
    FileOffset anchorStart, anchorEnd;
    int capturing;
    COLORREF highlightBack, highlightText;
    COLORREF reportBack, reportText;
    COLORREF workspaceColour;
    HCURSOR savedCursor;
    int onTop;
    char caption[kCaptionSize];
    char dialogFile[MAX_PATH];
    char filterText[kOpenFilterSize];   // fits the Default entry of any start-up name
    char initialDir[MAX_PATH];
};

extern ViewerState g_viewer;

// Puts every field back to its value at program start (buffers freed).
void ResetViewerState(ViewerState* state);

// char width for dividing: never below 1.
inline int CharWidth(const ViewerState& s) { return s.charWidth < 1 ? 1 : s.charWidth; }

// Lines per page: client rows less the title rows, at least 1.
int ComputePageLines(const ViewerState& s);

// Rows of the page below the title band, not below 0.
int PageRows(const ViewerState& s);

// Shows the wait cursor for as long as it lives.
class BusyCursor {
public:
    explicit BusyCursor(HWND window);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    HWND window_;
};

// The formatter of the current format; clamps the format index into 0..2.
Formatter CurrentFormatter();

// Invalidates the whole client area without erasing.
inline void Repaint(HWND window) { InvalidateRect(window, nullptr, FALSE); }
