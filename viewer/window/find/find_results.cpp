/*
 * Shows how a search ended: a hit becomes the selection and is brought into view, a miss clears
 * the selection and leaves a notice. The selection and the match are kept apart in g_viewer,
 * because an empty hit is selected as one byte while its match stays empty. AfterShownHit and
 * BeforeShownHit read both to tell the next search where to begin.
 */
#include "viewer/window/find/find_results.h"

#include <cstdio>

#include "viewer/search/find_next_rules.h"
#include "viewer/search/query/query.h"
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
    if (length < 0) length = 0;
    s.selStart = hit;
    s.selEnd = hit + length;
    // An empty hit gets one byte to be visible: at 40 it selects 40 to 41, but at the end of a
    // 100-byte file it selects 99 to 100.
    if (length == 0) {
        if (hit >= s.file.length && hit > 0)
            s.selStart = hit - 1;
        else
            s.selEnd = hit + 1;
    }
    // The match takes the true range, not the widened one, so that the next search starts from the
    // real hit.
    SetMatch(&s, hit, hit + length);
    s.pageLines = ComputePageLines(s);
    if (HitOnPage(&s.lines, s.pageLines, hit))
        Repaint(window);
    else
        StepTo(window, hit);
}

FileOffset AfterShownHit(const ViewerState& s) {
    // With no match or no selection there is no hit to step past, and the selection's end serves
    // instead.
    if (s.matchStart < 0 || s.selStart < 0) return s.selEnd;
    const QueryHit shown{s.matchStart, s.matchEnd - s.matchStart};
    return NextSearchStart(&shown);
}

FileOffset BeforeShownHit(const ViewerState& s) {
    return s.matchStart >= 0 && s.selStart >= 0 ? s.matchStart : s.selStart;
}

void ShowNotFound(HWND window, FileOffset result) {
    ViewerState& s = g_viewer;
    ReportSearchError(result);
    // Callers pass a negative result, which as selStart means that nothing is selected.
    s.selStart = result;
    s.selEnd = -1;
    ClearMatch(&s);
    Repaint(window);
    ViewerBeep(MB_ICONEXCLAMATION);
    // The pattern or the expression as text, its other bytes as dots; a
    // long expression cut to what the notice holds.
    const SearchSpec& spec = g_searchSpec;
    const bool regex = (spec.flags & SF_REGEX) != 0;
    const auto* bytes = regex ? reinterpret_cast<const unsigned char*>(spec.expression) : spec.pattern;
    const int length = regex ? spec.expressionLength : spec.length;
    constexpr int kShown = 60;
    char pattern[kShown + 4];
    int n = 0;
    for (; n < length && n < kShown && n < (regex ? kExpressionMax : kPatternMax); ++n) {
        const unsigned char b = bytes[n];
        pattern[n] = b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
    }
    // For 80 bytes the loop stops at 60; n goes back to 57, dots fill 57 to 59, and the terminator
    // lands at 60.
    if (n < length) {
        n -= 3;
        for (int k = 0; k < 3; ++k) pattern[n++] = '.';
    }
    pattern[n] = '\0';
    char notice[kShown + 20];
    std::snprintf(notice, sizeof notice, "Not found: \"%s\"", pattern);
    ShowStatusNotice(notice);
}

void ShowCancelled(const char* what) {
    char notice[64];
    std::snprintf(notice, sizeof notice, "%s cancelled", what);
    ShowStatusNotice(notice);
}
