/*
 * Resolves a target to a byte offset and steps the page there. RunGoTo gets the target from the
 * dialog through g_goToTarget; GoTo scans the file only for a line number and takes other values
 * as offsets already.
 */
#include "viewer/window/goto/goto.h"

#include <cstdio>

#include "viewer/search/line_count.h"
#include "viewer/search/scan_file.h"
#include "viewer/window/beep.h"
#include "viewer/window/progress/long_task.h"
#include "viewer/window/status/status_line.h"
#include "viewer/window/step_target.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"
#include "viewer/window/wide_text.h"

LRESULT RunGoTo(HWND window) {
    if (g_viewer.file.path[0] == '\0') {
        ViewerBeep(MB_ICONEXCLAMATION);
        return 0;
    }
    // Zero is a cancelled dialog and -1 one that could not be created; neither moves the page.
    if (DialogBoxParamA(g_program.instance, "GoToPosition", window, GoToDlgProc, 0) <= 0)
        return 0;
    return GoTo(window, g_goToTarget);
}

int GoTo(HWND window, const GoToTarget& target) {
    ViewerState& s = g_viewer;
    if (s.file.path[0] == '\0') return 0;
    FileOffset offset = target.value;
    if (target.kind == GoToKind::kLine) {
        std::int64_t lines = 0;
        {
            // The inner scope ends the busy cursor and the task before a notice or message box
            // appears.
            BusyCursor busy(window);
            LongTask task(window, "Counting lines");
            offset = FindLineStart(&s.file, target.value, &lines, CurrentLayout().flags,
                                   kSearchChunk, LongTask::Progress, &task);
        }
        // Tested before the general negative case, so that a cancelled count gets a notice and no
        // error box.
        if (offset == SR_CANCELLED) {
            ShowStatusNotice("Go To cancelled");
            return 0;
        }
        if (offset < 0) {
            char message[96];
            if (offset == SR_NOT_FOUND)
                std::snprintf(message, sizeof message, "The file has only %lld lines.",
                              static_cast<long long>(lines));
            else
                std::snprintf(message, sizeof message, "Cannot read the file.");
            ViewerBeep(MB_ICONEXCLAMATION);
            MessageBoxUtf8(window, message, s.caption, MB_ICONEXCLAMATION);
            return 0;
        }
    }
    // Invalidated before the step, since a step of one line might only scroll the old pixels.
    Repaint(window);
    SendMessageA(window, WMU_STEP, 0, EncodeTarget(offset));
    return 1;
}
