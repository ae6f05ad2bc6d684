// Painting: the frozen title band, the page from the top line, markers,
// marks and selection, the background below the end, and both scroll bars.
#include "common/win/owners.h"
#include "viewer/engine/match_columns.h"
#include "viewer/engine/oem_text.h"
#include "viewer/engine/unicode.h"
#include "viewer/settings/options.h"
#include "viewer/window/handlers.h"
#include "viewer/window/paint_wide.h"
#include "viewer/window/rules/scroll_map.h"
#include "viewer/window/status/status_line.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

namespace {

// DrawRow passes sizeof minus 1 as the text length, so both markers must stay arrays; for a
// pointer, sizeof would give the pointer's size.
const char kTruncatedMarker[] = " [Truncated...] ";
const char kIncompleteMarker[] = " [Incomplete Line...] ";

// The colours a row is drawn in, kept so that they can be put back.
struct RowColours {
    COLORREF back, text;
};

// Returns the colours that were in force before, so that a second call can put them back.
RowColours SetColours(HDC dc, COLORREF back, COLORREF text) {
    RowColours old{GetBkColor(dc), GetTextColor(dc)};
    SetBkColor(dc, back);
    SetTextColor(dc, text);
    return old;
}

struct PaintTools {
    HDC dc;
    HBRUSH workspace;
    const ViewerState* s;
    bool background;
    bool utf8;      // the line text is UTF-8 (Text format in a Unicode code)
    bool oem;       // the line text is OEM bytes (the ASCII code's characters)
    Layout layout;  // how the lines were laid out
};

// Is the row's text drawn as OEM characters? A report line is the
// program's own text, in ANSI.
bool OemRow(const PaintTools& p, const LineEntry& e) { return p.oem && !(e.flags & LF_REPORT); }

// The match within its row: black on yellow, the colours find commands
// commonly give a hit. They differ from the system highlight colours that
// marked lines take, and stand out on the window colour of an unselected
// row as on the black of an inverted, selected one.
constexpr COLORREF kMatchBack = RGB(255, 255, 0);
constexpr COLORREF kMatchText = RGB(0, 0, 0);

COLORREF Inverse(COLORREF c) {
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

// Draws the row's text from column hOffset on, its first column at x = 0,
// opaque and clipped to *clip, in the current colours. Returns the width
// drawn of UTF-8 and OEM text, in pixels (other text the caller measures).
int DrawRowText(const PaintTools& p, const RECT* clip, const LineEntry& e,
                const unsigned char* text) {
    const ViewerState& s = *p.s;
    const int length = e.length < 0 ? 0 : e.length;
    if (p.utf8)
        return DrawWideText(p.dc, 0, clip, text + e.textOffset, length, s.hOffset, s.charWidth);
    const int skip = s.hOffset < length ? s.hOffset : length;
    if (OemRow(p, e))
        return DrawOemText(p.dc, 0, clip, text + e.textOffset + skip, length - skip, s.charWidth);
    const char* chars = reinterpret_cast<const char*>(text + e.textOffset + skip);
    ExtTextOutA(p.dc, 0, clip->top, ETO_OPAQUE | ETO_CLIPPED, clip, chars,
                static_cast<UINT>(length - skip), nullptr);
    return 0;
}

// The match's part of a body row: the row's text drawn again, as the row
// draws it, in the match colours and clipped to the columns the match's
// bytes take. A selected row is inverted next, so it gets the inverse
// colours and shows the match as every other row does.
void DrawMatch(const PaintTools& p, const RECT& row, const LineEntry& e, const LineEntry& next,
               const unsigned char* text, bool selected) {
    const ViewerState& s = *p.s;
    // An empty match (a regular expression's `^`) has no bytes to draw.
    if (s.matchStart < 0 || s.matchEnd <= s.matchStart || next.offset <= s.matchStart ||
        e.offset >= s.matchEnd)
        return;
    const ShownLine line{&e, next.offset, text + e.textOffset};
    ViewedFile file = s.file;  // the read measures the file; painting keeps what it knew
    ColumnRuns runs;
    if ((ReadMatchColumns(&file, &p.layout, line, s.matchStart, s.matchEnd, &runs) & ST_ERROR) ||
        runs.count == 0)
        return;
    const RowColours window = SetColours(p.dc, selected ? Inverse(kMatchBack) : kMatchBack,
                                         selected ? Inverse(kMatchText) : kMatchText);
    const int cw = CharWidth(s);
    for (int k = 0; k < runs.count; ++k) {
        RECT clip = row;
        clip.left = (runs.runs[k].begin - s.hOffset) * cw;
        clip.right = (runs.runs[k].end - s.hOffset) * cw;
        if (clip.left < 0) clip.left = 0;
        if (clip.right > row.right) clip.right = row.right;
        if (clip.left < clip.right) DrawRowText(p, &clip, e, text);
    }
    SetColours(p.dc, window.back, window.text);
}

// Draws one row at r.top. Body rows get colours, markers, background fill,
// the match and the selection; title rows only their text.
void DrawRow(const PaintTools& p, RECT* r, const LineEntry& e, const LineEntry& next,
             const unsigned char* text, bool body) {
    const ViewerState& s = *p.s;
    RowColours window{};
    bool switched = false;
    if (body && (e.flags & LF_REPORT)) {
        window = SetColours(p.dc, s.reportBack, s.reportText);
        switched = true;
    } else if (body && (e.flags & LF_MARK_MASK)) {
        window = SetColours(p.dc, s.highlightBack, s.highlightText);
        switched = true;
    }
    r->bottom = r->top + s.lineHeight;
    const int wideWidth = DrawRowText(p, r, e, text);
    if (body) {
        const bool marker = (e.flags & (LF_TRUNCATED | LF_INCOMPLETE)) != 0;
        if (p.background || marker) {
            SIZE size = {};
            if (p.utf8 || OemRow(p, e)) {
                size.cx = wideWidth;
            } else {
                const int length = e.length < 0 ? 0 : e.length;
                const int skip = s.hOffset < length ? s.hOffset : length;
                GetTextExtentPointA(p.dc, reinterpret_cast<const char*>(text + e.textOffset + skip),
                                    length - skip, &size);
            }
            const int w = size.cx;
            if (p.background && w < s.clientWidth - 2) {
                HGDIOBJ oldBrush = SelectObject(p.dc, p.workspace);
                HGDIOBJ oldPen = SelectObject(p.dc, GetStockObject(NULL_PEN));
                Rectangle(p.dc, w + 2, r->top, r->right, r->bottom + 1);
                SelectObject(p.dc, oldPen);
                SelectObject(p.dc, oldBrush);
            }
            if (marker && w < s.clientWidth - 2) {
                RowColours before = SetColours(p.dc, RGB(0, 255, 0), RGB(0, 0, 0));
                if (!switched) {
                    window = before;
                    switched = true;
                }
                if (e.flags & LF_TRUNCATED)
                    TextOutA(p.dc, w + 2, r->top, kTruncatedMarker, sizeof kTruncatedMarker - 1);
                else
                    TextOutA(p.dc, w + 2, r->top, kIncompleteMarker, sizeof kIncompleteMarker - 1);
            }
        }
        // Report lines stand for no bytes of the file: never selected, no match.
        if (!(e.flags & LF_REPORT)) {
            const bool selected = next.offset > s.selStart && e.offset < s.selEnd;
            DrawMatch(p, *r, e, next, text, selected);
            if (selected) InvertRect(p.dc, r);
        }
    }
    r->top += s.lineHeight;
    if (switched) SetColours(p.dc, window.back, window.text);
}

void SetScrollBars(HWND window, ScrollValues vertical) {
    ViewerState& s = g_viewer;
    const DisplayOptions& d = g_displayOptions;
    const int keptOffset = s.hOffset;
    int hMax = 0;
    // A page that fits still gets a bar while it is scrolled sideways, so that the user can get
    // back. A width of 132 columns at 8 pixels is 1056; in a client area of 800 the range is 0 to
    // 131.
    if (s.formatWidth * s.charWidth > s.clientWidth || s.hOffset != 0) hMax = s.formatWidth - 1;
    if (d.horzScroll == 0) hMax = 0;
    if (d.horzScroll == 1) hMax = s.formatWidth - 1;
    if (hMax < 0) hMax = 0;
    // A range of 0 to 0 hides the bar. The range is set without redrawing because SetScrollPos
    // redraws right after.
    SetScrollRange(window, SB_VERT, 0, vertical.maximum, FALSE);
    SetScrollPos(window, SB_VERT, vertical.position, TRUE);
    SetScrollRange(window, SB_HORZ, 0, hMax, FALSE);
    // Showing or hiding a bar resizes the client area, and that layout
    // clears the offset when wrapping is on.
    s.hOffset = keptOffset;
    SetScrollPos(window, SB_HORZ, keptOffset < hMax ? keptOffset : hMax, TRUE);
}

}  // namespace

// WM_PAINT (0, 0).
LRESULT OnPaint(HWND window) {
    ViewerState& s = g_viewer;
    const DisplayOptions& d = g_displayOptions;
    PaintScope paint(window);
    const PAINTSTRUCT& ps = paint.ps();
    HDC dc = paint.dc();
    const GdiObject<HBRUSH> brush(CreateSolidBrush(s.workspaceColour));
    HBRUSH workspace = brush.get();
    const SelectedObject font(dc, s.font.get() ? s.font.get() : GetStockObject(ANSI_FIXED_FONT));
    const Layout layout = CurrentLayout();
    PaintTools tools{dc, workspace, &s, (d.flags & DF_BACKGROUND) != 0,
                     LinesAreUtf8(layout.formatter, layout.flags),
                     LinesAreOem(layout.flags), layout};
    // The title keeps the characters of the code it was frozen in.
    PaintTools titleTools = tools;
    titleTools.utf8 = LinesAreUtf8(s.titleLayout.formatter, s.titleLayout.flags);
    titleTools.oem = LinesAreOem(s.titleLayout.flags);
    RECT r = {0, 0, s.clientWidth + 1, 0};
    const int lineHeight = s.lineHeight > 0 ? s.lineHeight : 1;

    if (s.titleLines.capacity > 0 && s.titleLines.last * s.lineHeight > ps.rcPaint.top) {
        SetColours(dc, GetSysColor(COLOR_MENU), GetSysColor(COLOR_MENUTEXT));
        const LineTable& t = s.titleLines;
        for (int k = t.current; k < t.last && r.top < s.clientHeight; ++k)
            DrawRow(titleTools, &r, t.entries[k], t.entries[k + 1], s.titleText.data, false);
    }

    SetColours(dc, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
    ScrollValues vertical{0, 0};
    const LineTable& t = s.lines;
    if (t.entries != nullptr && s.file.path[0] != '\0') {
        s.paintedTop = t.entries[t.current].offset;
        int k = ps.rcPaint.top / lineHeight;
        if (k * lineHeight > r.top) r.top = k * lineHeight;
        k -= s.titleLines.last;
        if (k < 0) k = 0;
        for (int i = t.current + k; i < t.last && r.top < ps.rcPaint.bottom; ++i)
            DrawRow(tools, &r, t.entries[i], t.entries[i + 1], s.text.data, true);

        const int y = (s.titleLines.last + t.last - t.current) * s.lineHeight;
        if (y < s.clientHeight) {
            const SelectedObject selected(dc, workspace);
            Rectangle(dc, -1, y, s.clientWidth + 1, s.clientHeight + 1);
        }
        FileOffset position = t.entries[t.current].offset;
        FileOffset maximum = s.file.length;
        // "When needed": unless the whole file is on the page.
        if ((d.vertScroll == 2 && t.current == 0 && t.entries[0].offset == 0 &&
             t.last - t.current <= PageRows(s) && t.entries[t.last].offset >= s.file.length) ||
            d.vertScroll == 0)
            position = maximum = 0;
        vertical = ScaleScroll(position, maximum);
    }
    SetScrollBars(window, vertical);
    UpdateStatusLine();
    return 0;
}

// WM_ERASEBKGND (display context, 0): nothing to erase while a file is
// shown, because every painted row is opaque.
LRESULT OnEraseBackground(HWND window, WPARAM wParam, LPARAM lParam) {
    // A result of 1 tells Windows that the background is done, which avoids a flash before the
    // rows are painted.
    if (g_viewer.pageMemory.held() && g_viewer.file.path[0] != '\0') return 1;
    return DefWindowProcW(window, WM_ERASEBKGND, wParam, lParam);
}
