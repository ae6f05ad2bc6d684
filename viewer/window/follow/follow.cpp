#include "viewer/window/follow/follow.h"

#include "viewer/settings/options.h"
#include "viewer/window/beep.h"
#include "viewer/window/handlers.h"
#include "viewer/window/matches/matches.h"
#include "viewer/window/rules/diagnostic_report.h"
#include "viewer/window/rules/follow_rule.h"
#include "viewer/window/status/status_line.h"
#include "viewer/window/step_target.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

namespace {

// The length from the directory entry: no open, no read, so an unchanged
// file costs one system call per look. -1 when it cannot be had.
FileOffset MeasuredLength(const char* path) {
    wchar_t wide[kPathUnits];
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!WideFromUtf8(path, wide, kPathUnits) ||
        !GetFileAttributesExW(wide, GetFileExInfoStandard, &data))
        return -1;
    return static_cast<FileOffset>((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) |
                                   data.nFileSizeLow);
}

// The page reaches the last byte the view knows of.
bool PageAtEnd(const ViewerState& s) {
    const LineTable& t = s.lines;
    if (t.entries == nullptr) return true;
    const int pageLines = ComputePageLines(s);
    const int end = t.current + pageLines < t.last ? t.current + pageLines : t.last;
    return t.entries[end].offset >= s.file.length;
}

}  // namespace

void ApplyFollow(HWND window) {
    if (g_displayOptions.follow)
        SetTimer(window, kFollowTimer, kFollowIntervalMs, nullptr);
    else
        KillTimer(window, kFollowTimer);
}

void FollowTick(HWND window) {
    ViewerState& s = g_viewer;
    if (s.file.path[0] == '\0') return;
    const FileOffset now = MeasuredLength(s.file.path);
    switch (DecideFollow(s.file.length, now, PageAtEnd(s))) {
    case FollowStep::kNothing: return;
    case FollowStep::kGrew:
        s.file.length = now;  // the scroll bar and status line take it in
        Repaint(window);
        MatchingLinesFileChanged();
        return;
    case FollowStep::kShowEnd:
    case FollowStep::kShrank: {
        const bool shrank = now < s.file.length;
        s.file.length = now;
        // A rebuild, not a step: the lines held may end in a line that was
        // incomplete, or lie past the new end. It shows the last line at the
        // top, as End does; the step up then fills the page with the newest
        // lines, as tail -f shows them.
        SendMessageA(window, WMU_REPOSITION, 0, EncodeTarget(now));
        if (!ShowsReport(&s.lines) && s.pageLines > 1)
            SendMessageA(window, WMU_STEP, static_cast<WPARAM>(1 - s.pageLines), -1);
        if (shrank) {
            ShowStatusNotice("The file got shorter: its new end is shown");
            ViewerBeep(MB_ICONEXCLAMATION);
        }
        MatchingLinesFileChanged();
        return;
    }
    }
}

// WM_TIMER (timer id, 0): follow mode's look at the file.
LRESULT OnTimer(HWND window, WPARAM wParam, LPARAM lParam) {
    if (wParam == kFollowTimer) {
        FollowTick(window);
        return 0;
    }
    return DefWindowProcW(window, WM_TIMER, wParam, lParam);
}
