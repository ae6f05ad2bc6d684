// The File menu's printing commands and the remote Print request.
#include "common/basename.h"
#include "viewer/print/print_range.h"
#include "viewer/settings/options.h"
#include "viewer/window/commands.h"
#include "viewer/window/handlers.h"
#include "viewer/window/print/print_job.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_state.h"

namespace {

// The offset of the line at the top of the window; the file's length (which
// prints nothing) when no page is laid out.
FileOffset TopLineOffset(const ViewerState& s) {
    const LineTable& t = s.lines;
    if (t.entries == nullptr || t.current < t.first || t.current >= t.last) return s.file.length;
    return t.entries[t.current].offset;
}

}  // namespace

// IDM_PRINT: the Print dialog, offering the selection; IDM_PRINTPAGE: one
// page from the top line; IDM_PRINTFILE (the remote "Print"): the whole
// file. The last two ask no dialog.
void RunPrintCommand(HWND window, int command) {
    ViewerState& s = g_viewer;
    const Layout layout = CurrentLayout();  // clamps the format index
    FileOffset start = 0, end = -1;
    std::int32_t first = -1, last = -1;
    std::uint32_t options = g_printOptions.flags | PO_WHOLE_FILE;
    if (command == IDM_PRINT) {
        start = s.selStart;
        end = s.selStart < 0 ? -1 : s.selEnd;
        options &= ~PO_WHOLE_FILE;
    } else if (command == IDM_PRINTPAGE) {
        start = TopLineOffset(s);
        first = last = 1;
    }
    PrintFile(window, g_program.instance, start, end, first, last, options, BaseName(s.file.path),
              &s.file, &s.titleLines, &s.titleText, &s.titleLayout, &layout);
    if (TakeCloseRequest()) PostMessageA(window, WM_CLOSE, 0, 0);
}

// WM_CLOSE (0, 0): the default destroys the window. While a print request
// is under way its abort procedure dispatches this very message (a remote
// "[Exit]"), and the job would go on printing for a program without a
// window that never ends: the job is cancelled instead, and the window
// closes when the request has ended.
LRESULT OnClose(HWND window) {
    if (HoldCloseForPrint()) return 0;
    return DefWindowProcA(window, WM_CLOSE, 0, 0);
}

// IDM_PAGESETUP: the dialog's result.
LRESULT RunPageSetup(HWND window) {
    return DialogBoxParamA(g_program.instance, "PageSetup", window, PageSetupDlgProc, 0);
}
