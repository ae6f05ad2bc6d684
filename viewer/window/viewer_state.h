// ViewerState: the main window's one state record. It owns the engine's
// long-lived buffers (line entries, their text, the marks, the frozen title)
// and the display font; everything else refers to them by offset and index.
#pragma once

#include <windows.h>

#include <memory>

#include "viewer/engine/engine.h"
#include "viewer/window/rules/far_targets.h"
#include "viewer/window/rules/open_filter.h"
#include "viewer/window/rules/wheel_rule.h"

constexpr int kTitleEntries = 16;       // 15 lines and the entry after them
constexpr int kTitleTextBytes = 31999;
// "Ambrel - " and twelve characters of a name, each up to four UTF-8 bytes.
constexpr int kCaptionSize = 64;

// The memory behind a line table and its text. Allocate points the records
// at it; Free (and destruction) empties them, so no record outlives it.
class LinesMemory {
public:
    LinesMemory(LineTable* lines, TextBuffer* text) : lines_(lines), text_(text) {}
    LinesMemory(const LinesMemory&) = delete;
    LinesMemory& operator=(const LinesMemory&) = delete;
    ~LinesMemory() { Free(); }
    // `entries` lines and `textBytes` of text; false, holding nothing, when
    // the memory cannot be had.
    bool Allocate(int entries, int textBytes);
    void Free();
    bool held() const { return entries_ != nullptr; }

private:
    LineTable* lines_;
    TextBuffer* text_;
    std::unique_ptr<LineEntry[]> entries_;
    std::unique_ptr<unsigned char[]> chars_;
};

// The memory behind a mark table: `capacity` marks and the sentinel slot.
class MarksMemory {
public:
    explicit MarksMemory(MarkTable* marks) : marks_(marks) {}
    MarksMemory(const MarksMemory&) = delete;
    MarksMemory& operator=(const MarksMemory&) = delete;
    ~MarksMemory() { Free(); }
    bool Allocate(int capacity);
    void Free();

private:
    MarkTable* marks_;
    std::unique_ptr<MarkEntry[]> entries_;
};

// The display font: a created font is deleted when replaced or freed; the
// stock font is never deleted.
class FontHandle {
public:
    FontHandle() = default;
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;
    ~FontHandle() { Free(); }
    // Takes `created`, or the stock ANSI_FIXED_FONT when it is null.
    void Take(HFONT created);
    void Free();
    HFONT get() const { return font_; }
    bool stock() const { return stock_; }

private:
    HFONT font_ = nullptr;
    bool stock_ = true;
};

struct ViewerState {
    ViewedFile file;
    LineTable lines;
    TextBuffer text;
    MarkTable marks;
    LineTable titleLines;      // capacity 0: no frozen title
    TextBuffer titleText;
    Layout titleLayout;        // what the title's text was laid out with: what its bytes are

    LinesMemory pageMemory{&lines, &text};
    MarksMemory marksMemory{&marks};
    LinesMemory titleMemory{&titleLines, &titleText};  // held only while a title is frozen

    FontHandle font;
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
    FileOffset reportReturn;   // where Home brings the view back from a report whose
                               // cause is known; -1: none (Home goes to the start)
    WheelTurns wheelRows;      // the mouse wheel's turns not yet a whole line
    WheelTurns wheelColumns;   // sideways, not yet a whole character
    FileOffset selStart, selEnd;   // [selStart, selEnd); -1: no selection
    FileOffset anchorStart, anchorEnd;
    // The bytes of the hit a find command showed, drawn in a colour of their
    // own within its selected lines; -1: none. See SetMatch.
    FileOffset matchStart, matchEnd;
    int capturing;
    COLORREF highlightBack, highlightText;
    COLORREF reportBack, reportText;
    COLORREF workspaceColour;
    int onTop;
    char caption[kCaptionSize];         // UTF-8
    char dialogFile[kPathSize];         // UTF-8, as paths travel to WMU_LOADFILE
    char filterText[kOpenFilterSize];   // fits the Default entry of any start-up name
    char initialDir[kPathSize];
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

// Shows the wait cursor for as long as it lives. The cursor it replaces is
// kept in the object, so that nested ones put back the cursor of their own.
class BusyCursor {
public:
    explicit BusyCursor(HWND window);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    HWND window_;
    HCURSOR saved_;
};

// The formatter of the current format; clamps the format index into 0..2.
Formatter CurrentFormatter();
// The current format's formatter (clamped as above), the live flags, the
// formatted width and the tab length.
Layout CurrentLayout();

// The match stands for the selection a find command made of a hit: it is
// set with it (ShowHit), and whatever replaces or clears the selection (a
// mouse selection, WMU_SELCLEAR, a search that finds nothing) clears it. A
// byte range, it holds in every layout, width and font. Painting reads it.
inline void SetMatch(ViewerState* s, FileOffset start, FileOffset end) {
    s->matchStart = start;
    s->matchEnd = end;
}
// True when a match was shown.
inline bool ClearMatch(ViewerState* s) {
    const bool shown = s->matchStart >= 0;
    s->matchStart = s->matchEnd = -1;
    return shown;
}

// Invalidates the whole client area without erasing.
inline void Repaint(HWND window) { InvalidateRect(window, nullptr, FALSE); }
