/*
 * Defines the one ViewerState record, the owners of its buffers and font, and the values derived
 * from it. The Allocate methods point the engine's tables at fresh zeroed memory and the Free
 * methods empty both together. ResetViewerState frees those owners first and then sets the plain
 * fields. CurrentLayout joins the display options with the window's format width.
 */
#include "viewer/window/viewer_state.h"

#include <cstring>
#include <new>

#include "viewer/settings/options.h"
#include "viewer/window/viewer.h"

ViewerState g_viewer;

// Old contents are lost even on failure, since Free then empties both records. The entry count is
// narrowed to 16 bits, so it must not exceed 32767.
bool LinesMemory::Allocate(int entries, int textBytes) {
    entries_.reset(new (std::nothrow) LineEntry[entries]());
    chars_.reset(new (std::nothrow) unsigned char[textBytes + 1]());
    if (!entries_ || !chars_) {
        Free();
        return false;
    }
    *lines_ = LineTable{entries_.get(), static_cast<std::int16_t>(entries), 0, 0, 0};
    *text_ = TextBuffer{chars_.get(), textBytes, 0};
    return true;
}

void LinesMemory::Free() {
    entries_.reset();
    chars_.reset();
    *lines_ = LineTable{};
    *text_ = TextBuffer{};
}

bool MarksMemory::Allocate(int capacity) {
    entries_.reset(new (std::nothrow) MarkEntry[capacity + 1]());
    if (!entries_) {
        Free();
        return false;
    }
    *marks_ = MarkTable{entries_.get(), static_cast<std::int16_t>(capacity), 0};
    return true;
}

void MarksMemory::Free() {
    entries_.reset();
    *marks_ = MarkTable{};
}

// Frees the held font first, so a created font already held here must not be passed in again.
void FontHandle::Take(HFONT created) {
    Free();
    if (created != nullptr) {
        font_ = created;
        stock_ = false;
    } else {
        font_ = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
        stock_ = true;
    }
}

void FontHandle::Free() {
    if (!stock_ && font_ != nullptr) DeleteObject(font_);
    font_ = nullptr;
    // With a null font and this flag set, a second Free deletes nothing.
    stock_ = true;
}

void ResetViewerState(ViewerState* s) {
    // These calls also empty the line, text, mark and title records, which is why they are not
    // reset below.
    s->pageMemory.Free();
    s->marksMemory.Free();
    s->titleMemory.Free();
    s->titleLayout = Layout{};
    s->font.Free();
    s->file = ViewedFile{};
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
    s->reportReturn = -1;
    s->wheelRows = WheelTurns{};
    s->wheelColumns = WheelTurns{};
    s->selStart = s->selEnd = -1;
    s->anchorStart = s->anchorEnd = -1;
    s->matchStart = s->matchEnd = -1;
    s->capturing = 0;
    s->highlightBack = s->highlightText = 0;
    s->reportBack = RGB(255, 0, 0);
    s->reportText = RGB(0, 0, 0);
    s->workspaceColour = 0;
    s->onTop = 0;
    std::strcpy(s->caption, kAppTitle);
    s->dialogFile[0] = '\0';
    s->filterText[0] = '\0';
    s->initialDir[0] = '\0';
}

// With a client height of 400, lines of 16 and 3 title rows, 25 - 3 gives 22. A line height of 0,
// as after a reset, gives 0 rows instead of a division by zero.
int PageRows(const ViewerState& s) {
    int rows = s.lineHeight > 0 ? s.clientHeight / s.lineHeight : 0;
    rows -= s.titleLines.last;
    return rows < 0 ? 0 : rows;
}

int ComputePageLines(const ViewerState& s) {
    int rows = PageRows(s);
    return rows < 1 ? 1 : rows;
}

// The class cursor is changed too, because Windows restores it on mouse moves and SetCursor alone
// would not last.
BusyCursor::BusyCursor(HWND window) : window_(window) {
    saved_ = reinterpret_cast<HCURSOR>(
        SetClassLongPtrA(window_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(g_program.waitCursor)));
    SetCursor(g_program.waitCursor);
}

BusyCursor::~BusyCursor() {
    SetClassLongPtrA(window_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(saved_));
    SetCursor(saved_);
}

// The clamped index is written back to g_displayOptions, so later readers see it as well.
Formatter CurrentFormatter() {
    DisplayOptions& d = g_displayOptions;
    if (d.format < 0) d.format = 0;
    if (d.format > kFormatCount - 1) d.format = kFormatCount - 1;
    return kFormatters[d.format];
}

Layout CurrentLayout() {
    // Called first so that the options passed to LayoutFlags already hold the clamped format.
    const Formatter formatter = CurrentFormatter();
    const DisplayOptions& d = g_displayOptions;
    std::int32_t width = g_viewer.formatWidth;
    // A window too narrow for one Hex Dump group shows one, clipped, rather
    // than the report: no file's label is longer than the longest file's.
    if (formatter == FormatHex && width < HexNarrowestWidth(kOffsetSentinel))
        width = HexNarrowestWidth(kOffsetSentinel);
    // The raised Hex Dump width goes only into this result; g_viewer.formatWidth keeps its value.
    return Layout{formatter, LayoutFlags(d), width, d.tabLength};
}
