#include "viewer/window/find/find_results.h"

#include <cstdio>

#include "viewer/search/find_next_rules.h"
#include "viewer/search/search.h"
#include "viewer/window/beep.h"
#include "viewer/window/status/status_line.h"
#include "viewer/window/step_target.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

void ReportSearchError(FileOffset result) {
    const char* text = SearchErrorText(result);
    if (text == nullptr) return;
    ViewerBeep(MB_ICONHAND);
    MessageBoxA(nullptr, text, "Find Error", MB_ICONHAND);
}

void StepTo(HWND window, FileOffset hit) {
    Repaint(window);
    SendMessageA(window, WMU_STEP, 0, EncodeTarget(hit));
}

void ShowHit(HWND window, FileOffset hit, FileOffset length) {
    ViewerState& s = g_viewer;
    s.selStart = hit;
    s.selEnd = hit + length;
    SetMatch(&s, s.selStart, s.selEnd);
    s.pageLines = ComputePageLines(s);
    if (HitOnPage(&s.lines, s.pageLines, hit))
        Repaint(window);
    else
        StepTo(window, hit);
}

void ShowNotFound(HWND window, FileOffset result) {
    ViewerState& s = g_viewer;
    ReportSearchError(result);
    s.selStart = result;
    s.selEnd = -1;
    ClearMatch(&s);
    Repaint(window);
    ViewerBeep(MB_ICONEXCLAMATION);
    // The pattern as text, its other bytes as dots.
    char pattern[kPatternMax + 1];
    int n = 0;
    for (; n < g_searchSpec.length && n < kPatternMax; ++n) {
        const unsigned char b = g_searchSpec.pattern[n];
        pattern[n] = b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
    }
    pattern[n] = '\0';
    char notice[64];
    std::snprintf(notice, sizeof notice, "Not found: \"%s\"", pattern);
    ShowStatusNotice(notice);
}

void ShowCancelled(const char* what) {
    char notice[64];
    std::snprintf(notice, sizeof notice, "%s cancelled", what);
    ShowStatusNotice(notice);
}
