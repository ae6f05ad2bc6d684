// Positioning: WMU_REPOSITION and WMU_STEP move the page by lines or to a
// file offset, rebuilding the line window only when the page leaves it.
#include <limits>

#include "viewer/settings/options.h"
#include "viewer/window/rules/diagnostic_report.h"
#include "viewer/window/handlers.h"
#include "viewer/window/matches/matches.h"
#include "viewer/window/report/report.h"
#include "viewer/window/status/status_line.h"
#include "viewer/window/step_target.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

namespace {

// Scrolls the pixels by one line when the page moved by exactly one line;
// otherwise repaints the page. The title band stays still.
void ShowMove(HWND window, bool reported) {
    ViewerState& s = g_viewer;
    const LineTable& t = s.lines;
    if (!reported && s.previousTop >= 0 && !GetUpdateRect(window, nullptr, FALSE)) {
        RECT r;
        GetClientRect(window, &r);
        r.top += s.titleLines.last * s.lineHeight;
        r.bottom = s.clientHeight;  // not the status line below the page
        int dy = 0;
        if (t.current > t.first && t.entries[t.current - 1].offset == s.previousTop)
            dy = -s.lineHeight;
        else if (t.current < t.last - 1 && t.entries[t.current + 1].offset == s.previousTop)
            dy = s.lineHeight;
        if (dy != 0) {
            ScrollWindow(window, 0, dy, &r, &r);
            UpdateWindow(window);
            return;
        }
    }
    Repaint(window);
}

}  // namespace

// WMU_REPOSITION / WMU_STEP (wParam = signed line delta, lParam = target
// offset or -1; a target wins over the delta). REPOSITION always rebuilds.
LRESULT OnPosition(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ViewerState& s = g_viewer;
    LineTable& t = s.lines;
    s.stepTarget = DecodeTarget(lParam);
    s.stepDelta = static_cast<int>(static_cast<INT_PTR>(wParam));
    if (t.entries == nullptr) {
        s.stepTarget = -1;
        s.stepDelta = 0;
        return 0;
    }
    const FileOffset top = t.entries[t.current].offset;
    s.previousTop = message == WMU_STEP ? top : -1;
    const bool onReport = ShowsReport(&t);
    if (onReport && message == WMU_REPOSITION) {
        // A new layout over a report that kept the position tries there.
        if (s.stepTarget < 0 && s.stepDelta == 0 && s.reportReturn >= 0)
            s.stepTarget = s.reportReturn;
        // The report stands for no bytes: a rebuild at a target over it
        // starts from nothing, so that it lands on the target itself.
        if (s.stepTarget >= 0) {
            t.first = t.current = t.last = 0;
            t.entries[0] = LineEntry{s.stepTarget, 0, -1, 0};
            s.text.used = 0;
        }
    }

    bool reported = false;
    if (!(s.stepTarget < 0 && s.stepDelta == 0 && message == WMU_STEP)) {
        const PageMove move{s.stepTarget, s.stepDelta, message == WMU_REPOSITION};
        const Layout layout = CurrentLayout();
        StatusWord status = 0;
        bool rebuilt = false;
        {
            BusyCursor busy(window);
            status = MovePage(&move, s.pageLines, &layout, &s.file, &t, &s.text, &s.marks,
                              &rebuilt);
        }
        if ((status & ST_ERROR) || t.current < t.first || t.current > t.last) {
            ShowReport(status, ReturnPosition(onReport, s.reportReturn, s.stepTarget, top));
            reported = true;
        }
    }
    if (!ShowsReport(&t)) s.reportReturn = -1;
    ShowMove(window, reported);
    UpdateStatusLine();
    s.stepTarget = -1;
    s.stepDelta = 0;
    if (message == WMU_REPOSITION) MatchingLinesLayoutChanged();
    return 0;
}
