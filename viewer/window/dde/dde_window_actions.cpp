#include "viewer/window/dde/dde_window_actions.h"

#include "viewer/window/viewer.h"
#include "viewer/window/wide_text.h"

namespace {

LRESULT SendCommand(HWND window, int command, LPARAM lParam = 0) {
    return SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), lParam);
}

}  // namespace

// Sent commands are done before the next command is parsed; Exit and the
// server switch are posted so that they act after the whole transaction
// (the switch would otherwise end the conversation that is answering).
void CarryDdeAction(HWND window, const DdeAction* action) {
    switch (action->kind) {
    case DdeActionKind::Open: {  // wParam 0: a missing file is ignored, no dialog
        // The protocol carries ANSI text; the window takes paths in UTF-8.
        char path[kPathSize];
        const bool given = action->path != nullptr && Utf8FromAnsi(action->path, path, kPathSize);
        SendMessageA(window, WMU_OPEN, 0, given ? reinterpret_cast<LPARAM>(path) : 0);
        break;
    }
    case DdeActionKind::Print: SendCommand(window, IDM_PRINTFILE, 1); break;
    case DdeActionKind::Exit: PostMessageA(window, WM_CLOSE, 0, 0); break;
    case DdeActionKind::SwitchServer: PostMessageA(window, WM_COMMAND, IDM_IGNOREDDE, 0); break;
    case DdeActionKind::ShowText: SendCommand(window, IDM_TEXT); break;
    case DdeActionKind::ShowHex: SendCommand(window, IDM_HEX); break;
    case DdeActionKind::ShowRaw: SendCommand(window, IDM_RAW); break;
    case DdeActionKind::ToggleWrap: SendCommand(window, IDM_WRAP); break;
    case DdeActionKind::Minimize: ShowWindow(window, SW_MINIMIZE); break;
    case DdeActionKind::Maximize: ShowWindow(window, SW_SHOWMAXIMIZED); break;
    case DdeActionKind::Restore: ShowWindow(window, SW_SHOWNORMAL); break;
    case DdeActionKind::ToggleOnTop: SendCommand(window, IDM_ONTOP); break;
    }
}
